// Lists of symbol names and of renames, from the copier's command line and the files that it names.
// Errors are fatal.
#pragma once

#include <string>
#include <string_view>

#include "support/string_map.h"

namespace marlkit::strip {

// Adds the names in a file, one on each line. False when the file is empty.
[[nodiscard]] bool add_specific_symbols(const std::string& file_name, string_set& table);

// Adds to a table of renames, in which no name may be renamed twice or be the result of two
// renames.
class redefinition_list {
 public:
  explicit redefinition_list(string_map<std::string>& new_names) : new_names_(new_names) {}

  // `context` is the option or file to blame.
  void append(std::string_view context, std::string_view old_name, std::string_view new_name);
  // Each line of the file holds an old name and a new one.
  void append_file(const std::string& file_name);

 private:
  string_map<std::string>& new_names_;
  string_set names_given_;
};

}  // namespace marlkit::strip
