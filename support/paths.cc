/*
 * Resolves paths and programs through the file system, and works out the way between directories
 * by comparing their components. make_relative_prefix() joins the two: it finds the program,
 * resolves its links, and applies the way from one given directory to the other from where the
 * program really lies.
 */
#include "support/paths.h"

#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "support/ascii.h"
#include "support/files.h"
#include "support/format.h"

namespace marlkit {
namespace {

// Empty parts are kept: "a::b" gives "a", "" and "b", and an empty text gives one empty part. The
// parts point into the text.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0; start <= text.size(); start += parts.back().size() + 1)
    parts.push_back(text.substr(start, text.find(separator, start) - start));
  return parts;
}

std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> parts = split(path, '/');
  std::erase(parts, "");
  return parts;
}

std::optional<std::string> find_program(const std::string& name) {
  // A name with a slash is returned without a search or a check.
  if (contains(name, '/'))
    return name;
  const char* search_path = std::getenv("PATH");
  for (const std::string_view directory : split(search_path ? search_path : "", ':')) {
    // An empty entry in PATH means the current directory.
    std::string candidate = concat({directory.empty() ? "." : directory, "/", name});
    // Directories can pass the X_OK test too.
    if (access(candidate.c_str(), X_OK) == 0 && !is_directory(candidate))
      return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::string lrealpath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? resolved : path;
}

std::string getpwd() {
  const char* named = std::getenv("PWD");
  return named && is_absolute_path(named) && is_same_file(named, ".") ? named : lrealpath(".");
}

std::string relative_path(std::string_view directory, std::string_view path) {
  const std::vector<std::string_view> from = components(directory);
  const std::vector<std::string_view> to = components(path);
  // From /usr/bin to /usr/lib/gcc, "usr" is shared, "bin" becomes "../" and the rest is appended,
  // giving "../lib/gcc".
  const auto [up, down] = std::ranges::mismatch(from, to);

  std::string way;
  for (auto step = up; step != from.end(); ++step)
    way += "../";
  for (auto step = down; step != to.end(); ++step)
    way.append(*step) += '/';
  if (way.empty())
    return ".";
  way.pop_back();
  return way;
}

std::optional<std::string> make_relative_prefix(const std::string& program,
                                                std::string_view bin_prefix,
                                                std::string_view prefix) {
  const std::optional<std::string> found = find_program(program);
  if (!found)
    return std::nullopt;
  const std::string real_program = lrealpath(*found);
  const std::string_view directory = directory_part(real_program);
  if (components(directory) == components(bin_prefix))
    return std::nullopt;
  // With bin_prefix /usr/bin and prefix /usr/lib, a program in /opt/bin gives "/opt/bin/../lib/".
  return concat({directory, relative_path(bin_prefix, prefix), "/"});
}

bool matches_wildcard(std::string_view pattern, std::string_view name) {
  // The copies are there because fnmatch needs terminated strings, which a view need not be.
  return fnmatch(std::string(pattern).c_str(), std::string(name).c_str(), 0) == 0;
}

}  // namespace marlkit
