// Response files: an argument "@name" stands for the arguments written in that file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marlkit {

// Splits at white space. Either kind of quote groups, and a backslash protects one character.
std::vector<std::string> split_arguments(std::string_view text);

// Appends the argument, or what it stands for. A file that cannot be read is no response file.
// False when the files name each other without end.
[[nodiscard]] bool expandargv(const std::string& argument, std::vector<std::string>& arguments);

}  // namespace marlkit
