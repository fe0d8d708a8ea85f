// The operations of the archiver's command letters on one open archive.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "tools/kb/archiver_run.h"
#include "tools/kb/open_archive.h"

namespace marlkit::kb {

class archive_editor {
 public:
  archive_editor(archiver_run& run, open_archive archive, std::span<const std::string> operands);

  // Does what the settings ask for, writes the archive if that changed it, and returns the exit
  // status.
  int run_operation();

 private:
  using place = member_chain::place;

  // These tell whether they changed the archive.
  bool delete_members();
  bool move_members();
  bool replace_members();
  bool append(object_file& file, place before);

  [[nodiscard]] bool extract_members();
  void map_over_members(const std::function<void(object_file&)>& action);

  std::string_view normalize(std::string_view name) const;
  place position_or(place fallback);
  bool is_newer(const std::string& file_name, const object_file& member) const;
  object_file& open_operand(const std::string& name);
  void announce(char letter, std::string_view name) const;

  archiver_run& run_;
  archiver_settings& settings_;
  std::vector<unique_object_file> added_files_;
  open_archive archive_;
  std::span<const std::string> operands_;
};

}  // namespace marlkit::kb
