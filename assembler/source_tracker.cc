#include "assembler/source_tracker.h"

namespace marlkit::qs {

source_tracker::source_tracker() : names_(1) {}

file_id source_tracker::intern(std::string_view name) {
  if (auto known = ids_.find(name); known != ids_.end())
    return known->second;
  auto id = static_cast<file_id>(names_.size());
  ids_.emplace(names_.emplace_back(name), id);
  return id;
}

void source_tracker::new_logical_line(int32_t line) {
  if (line >= 0)
    now.logical_line = line;
}

bool source_tracker::new_logical_file(std::string_view name) {
  file_id file = intern(name);
  bool changed = file != now.logical_file;
  now.logical_file = file;
  return changed;
}

void source_tracker::return_to_physical_place() {
  now.logical_file = now.physical.file;
  now.logical_line = static_cast<int32_t>(now.physical.line);
}

}  // namespace marlkit::qs
