/*
 * Looks up files by name and makes temporaries next to a given path. `get_file_size` reports
 * trouble and returns -1, so its caller can go on, whereas `status_if_exists` ends the program on
 * any failure but a missing name.
 */
#include "tools/common/host_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "support/files.h"
#include "support/paths.h"
#include "tools/common/report.h"

namespace marlkit {
namespace {

std::string temporary_pattern(std::string_view path) {
  return concat({directory_part(path), "stXXXXXX"});
}

}  // namespace

int64_t get_file_size(const std::string& name) {
  file_status status{};
  if (stat(name.c_str(), &status) != 0) {
    if (errno == ENOENT)
      non_fatal("'%s': No such file", name);
    else
      non_fatal("Warning: could not locate '%s'.  reason: %s", name, xstrerror(errno));
    return -1;
  }
  // `stat` follows links, so a link to an ordinary file passes, while a directory or a device does
  // not.
  if (!S_ISREG(status.st_mode)) {
    non_fatal("Warning: '%s' is not an ordinary file", name);
    return -1;
  }
  return status.st_size;
}

std::optional<file_status> status_if_exists(const std::string& name) {
  file_status status{};
  if (stat(name.c_str(), &status) == 0)
    return status;
  if (errno != ENOENT) {
    // `oxl_fatal` prints the library's last error, so the failed system call has to be recorded
    // there first.
    oxl_set_error(library_error::system_call);
    oxl_fatal(name);
  }
  return std::nullopt;
}

std::optional<std::string> make_tempname(std::string_view path) {
  return make_temp_file(temporary_pattern(path));
}

std::optional<std::string> make_tempdir(std::string_view path) {
  std::string name = temporary_pattern(path);
  // `mkdtemp` replaces the six X's in place, which is why it works on a local, writable string.
  if (!mkdtemp(name.data()))
    return std::nullopt;
  return name;
}

}  // namespace marlkit
