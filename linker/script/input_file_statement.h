// One input of the link: a file that the command line or a script names, or an archive member.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "linker/diagnostics.h"
#include "objfile/core/object_file.h"

namespace marlkit::vk {

enum class input_file_kind {
  library,       // -lNAME
  just_symbols,  // -R FILE
  marker,        // Keeps the first place free for STARTUP.
  fake,
  search_file,  // Sought along the library path.
  plain_file,
};

struct input_file_statement {
  // For the %I directive.
  input_label label() const { return {file, file_name, local_name}; }

  // Makes `opened` (which may be null) the statement's file and closes the one before.
  void set_file(unique_object_file opened) {
    owned_file = std::move(opened);
    file = owned_file.get();
  }

  std::string file_name;   // Sought or opened; empty for the marker.
  std::string local_name;  // As messages show it: "-lNAME" for a library.
  std::optional<std::string_view> target;

  object_file* file = nullptr;
  unique_object_file owned_file;  // Null for a member, which its archive owns.

  bool is_library = false;
  bool search = false;
  bool sysrooted = false;
  bool just_symbols = false;
  bool dynamic = false;
  bool add_DT_NEEDED_for_dynamic = false;
  bool add_DT_NEEDED_for_regular = false;
  bool whole_archive = false;
  bool loaded = false;
  bool real = false;
  bool missing = false;
};

// The statement of a file that was added to the link, else null.
inline input_file_statement* statement_of(const object_file& file) {
  return static_cast<input_file_statement*>(file.user_data);
}

}  // namespace marlkit::vk
