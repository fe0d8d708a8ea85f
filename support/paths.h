// Taking paths apart and putting them together.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace marlkit {

inline bool is_absolute_path(std::string_view path) {
  return path.starts_with('/');
}

// What follows the last "/".
inline std::string_view lbasename(std::string_view path) {
  return path.substr(path.rfind('/') + 1);
}

// The text up to and including the last "/"; empty when there is none.
inline std::string_view directory_part(std::string_view path) {
  return path.substr(0, path.rfind('/') + 1);
}

// The absolute path without symbolic links, or the path as given when it cannot be resolved.
std::string lrealpath(const std::string& path);

// The working directory: $PWD when that names it, since it keeps the user's symbolic links.
std::string getpwd();

// The way from an absolute directory to an absolute path, both free of "." and "..".
std::string relative_path(std::string_view directory, std::string_view path);

// Where the directory `prefix` lies when the program, meant for `bin_prefix`, is found elsewhere.
// Ends in "/". Nothing when the program cannot be found or has not been moved.
std::optional<std::string> make_relative_prefix(const std::string& program,
                                                std::string_view bin_prefix,
                                                std::string_view prefix);

// Shell-style wildcards, in which "/" and a leading "." are not special.
bool matches_wildcard(std::string_view pattern, std::string_view name);

}  // namespace marlkit
