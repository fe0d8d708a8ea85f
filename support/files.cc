#include "support/files.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace marlkit {
namespace {

std::string temporary_directory() {
  for (const char* variable : {"TMPDIR", "TMP", "TEMP"}) {
    const char* directory = std::getenv(variable);
    if (directory && access(directory, R_OK | W_OK | X_OK) == 0)
      return directory;
  }
  return P_tmpdir;
}

}  // namespace

unique_file open_file(const std::string& path, const char* mode) {
  return unique_file(std::fopen(path.c_str(), (std::string(mode) + 'e').c_str()));
}

bool close_file(unique_file stream) {
  const bool written = !std::ferror(stream.get());
  if (std::fclose(stream.release()) != 0)
    return false;
  if (!written)
    errno = ENOSPC;
  return written;
}

std::optional<std::string> read_stream(FILE* stream) {
  std::string text;
  struct stat status {};
  if (fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode))
    text.reserve(status.st_size);

  char block[BUFSIZ * 8];
  while (const size_t count = std::fread(block, 1, sizeof block, stream))
    text.append(block, count);
  if (std::ferror(stream))
    return std::nullopt;
  return text;
}

std::optional<std::string> read_file(const std::string& path) {
  const unique_file stream = open_file(path, "r");
  return stream ? read_stream(stream.get()) : std::nullopt;
}

bool unlink_if_ordinary(const std::string& path) {
  struct stat status {};
  const bool ordinary =
      lstat(path.c_str(), &status) == 0 && (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode));
  return ordinary && unlink(path.c_str()) == 0;
}

std::optional<std::string> make_temp_file() {
  return make_temp_file(temporary_directory() + "/ccXXXXXX");
}

std::optional<std::string> make_temp_file(std::string pattern) {
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0)
    return std::nullopt;
  close(descriptor);
  return pattern;
}

std::optional<uint64_t> largest_writable_file() {
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return std::nullopt;
  return limit.rlim_cur;
}

bool is_directory(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool is_ordinary_file(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<file_identity> identity_of(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0)
    return std::nullopt;
  return file_identity{status.st_dev, status.st_ino};
}

std::optional<file_identity> ordinary_file_identity(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    return std::nullopt;
  return file_identity{status.st_dev, status.st_ino};
}

bool is_same_file(const std::string& a, const std::string& b) {
  const std::optional<file_identity> first = identity_of(a);
  return first && first == identity_of(b);
}

bool would_overwrite(const std::string& output, const std::string& input) {
  return written_file(output).would_overwrite(input);
}

}  // namespace marlkit
