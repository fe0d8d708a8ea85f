// What the letters of the archiver's key ask for.
#pragma once

#include <optional>
#include <string>

namespace marlkit::kb {

enum class archive_operation {
  none,
  remove,
  move,
  print_files,
  quick_append,
  replace,
  print_table,
  extract,
};

enum class index_choice { unspecified, wanted, unwanted };
enum class member_position { unspecified, before, after };

struct archiver_settings {
  bool operation_alters_arch() const {
    return operation == archive_operation::remove || operation == archive_operation::move ||
           operation == archive_operation::quick_append || operation == archive_operation::replace;
  }

  archive_operation operation = archive_operation::none;
  index_choice write_armap = index_choice::unspecified;
  member_position postype = member_position::unspecified;
  std::string posname;
  bool counted_name_mode = false;
  size_t counted_name_counter = 0;  // Which member of a name is meant, from 1.

  bool silent_create = false;
  bool verbose = false;
  bool preserve_dates = false;
  bool newer_only = false;
  bool deterministic = false;
  bool kb_truncate = false;
  bool full_pathname = false;
  bool make_thin_archive = false;
  bool mri_mode = false;
  bool show_version = false;
  bool interactive = false;  // A librarian script is being typed at a terminal.
};

}  // namespace marlkit::kb
