/*
 * Numbers source files for the line program. Paths are split into a directory number and a name,
 * and that pair is the key by which `get_filenum` finds a file again.
 */
#include "assembler/debug/dwarf_file_table.h"

#include "support/format.h"

namespace marlkit::qs {

uint64_t dwarf_file_table::get_filenum(std::string_view path) {
  file_entry file = split(path);
  const auto found = file_numbers_.find({file.directory, file.name});
  if (found != file_numbers_.end())
    return found->second;
  // Counts on from the highest number and fills no gaps: after 1 and 7 comes 8.
  const uint64_t number = files_.empty() ? 1 : files_.rbegin()->first + 1;
  store(number, std::move(file));
  return number;
}

void dwarf_file_table::assign(uint64_t number, std::string_view path) {
  store(number, split(path));
}

const dwarf_file_table::file_entry* dwarf_file_table::find(uint64_t number) const {
  const auto found = files_.find(number);
  return found == files_.end() ? nullptr : &found->second;
}

std::string dwarf_file_table::path_of(const file_entry& file) const {
  // Directory numbers start at 1, the vector at 0.
  return file.directory == 0 ? file.name
                             : concat({directories_[file.directory - 1], "/", file.name});
}

// A file in the root directory keeps its slash and has no directory.
dwarf_file_table::file_entry dwarf_file_table::split(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos || slash == 0)
    return {std::string(path), 0};

  // The number offered is the position the directory will have once it is pushed, so the map and
  // the vector must grow together.
  const auto [known, is_new] = directory_numbers_.try_emplace(
      std::string(path.substr(0, slash)), static_cast<uint32_t>(directories_.size() + 1));
  if (is_new)
    directories_.push_back(known->first);
  return {std::string(path.substr(slash + 1)), known->second};
}

void dwarf_file_table::store(uint64_t number, file_entry file) {
  // A file assigned two numbers keeps the first for lookups, while `files_` holds both. This must
  // precede the move below.
  file_numbers_.try_emplace({file.directory, file.name}, number);
  files_.insert_or_assign(number, std::move(file));
}

}  // namespace marlkit::qs
