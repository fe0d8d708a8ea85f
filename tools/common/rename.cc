/*
 * Replaces a file in one of two ways, chosen by `smart_rename` from what stands at the
 * destination. An ordinary file with one link and owner write permission is renamed over and then
 * given its old owner and mode. Anything else that exists is truncated and refilled, which keeps
 * its links and owner. Each way reports its own failures and settles what becomes of `from`.
 */
#include "tools/common/rename.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>
#include <cstdio>

#include "support/files.h"
#include "tools/common/report.h"

namespace marlkit {
namespace {

constexpr mode_t permission_bits = 0777;
constexpr mode_t permission_and_special_bits = 07777;
constexpr size_t copy_block_size = 8192;

// Expects a status from `lstat`, so that a symbolic link fails the first test. Renaming over a
// file with a second hard link would part the two names, and renaming asks for write permission on
// the directory, not on the file.
bool can_be_renamed_over(const file_status& status) {
  return S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR) && status.st_nlink == 1;
}

// Set-user-id and its like are only safe once the file has its old owner again.
void restore_identity(const std::string& path, const file_status& old) {
  // The order matters: a mode of 04755 is first set as 0755, and the 04000 bit returns only after
  // `chown` has succeeded. Set earlier, it would apply under the wrong owner, and `chown` may
  // clear it. If `chown` fails, the file stays at 0755.
  chmod(path.c_str(), old.st_mode & permission_bits);
  if (chown(path.c_str(), old.st_uid, old.st_gid) == 0)
    chmod(path.c_str(), old.st_mode & permission_and_special_bits);
}

bool replace_by_renaming(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0)
    return true;
  non_fatal("unable to rename '%s'; reason: %s", to, xstrerror(errno));
  unlink(from.c_str());
  return false;
}

// Only the target of a dangling link is ever created here; it may be a program.
unique_file open_truncated(const std::string& path) {
  const int descriptor =
      open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, permission_bits);
  return unique_file(descriptor < 0 ? nullptr : fdopen(descriptor, "wb"));
}

// These give 0, or the number of the first error.
int copy_blocks(FILE* source, FILE* destination) {
  char block[copy_block_size];
  while (const size_t count = std::fread(block, 1, sizeof block, source)) {
    if (std::fwrite(block, 1, count, destination) != count)
      return errno;
  }
  // `fread` gives 0 both at the end and on an error, so the stream has to be asked which it was.
  return std::ferror(source) ? errno : 0;
}

int copy_and_close(FILE* source, unique_file destination) {
  if (const int error = copy_blocks(source, destination.get()))
    return error;
  // Buffered bytes may be written only on closing, so a full disk can first show here.
  return close_file(std::move(destination)) ? 0 : errno;
}

bool replace_by_copying(const std::string& from, const std::string& to) {
  const unique_file source = open_file(from, "rb");
  unique_file destination = source ? open_truncated(to) : nullptr;
  // Noted now because `destination` is moved from in the next step. Once true, the old contents of
  // `to` are gone.
  const bool truncated = destination != nullptr;
  const int error = truncated ? copy_and_close(source.get(), std::move(destination)) : errno;
  if (error != 0)
    non_fatal("unable to copy file '%s'; reason: %s", to, xstrerror(error));
  // If `to` could not be opened, it still has its old contents and `from` can go. If the copy
  // broke off after truncation, `from` holds the only whole contents and stays.
  if (error != 0 && truncated)
    non_fatal("the new contents of '%s' are kept in '%s'", to, from);
  else
    unlink(from.c_str());
  return error == 0;
}

}  // namespace

bool smart_rename(const std::string& from, const std::string& to, bool preserve_dates) {
  file_status old{};
  if (lstat(to.c_str(), &old) != 0)
    return replace_by_renaming(from, to);
  if (can_be_renamed_over(old)) {
    if (!replace_by_renaming(from, to))
      return false;
    restore_identity(to, old);
    return true;
  }

  // The dates that count are the file's, not those of a link to it.
  const bool restore_dates = preserve_dates && stat(to.c_str(), &old) == 0;
  // Copying changes the modification time, so the old dates had to be read before this step.
  const bool copied = replace_by_copying(from, to);
  if (restore_dates)
    set_times(to, old);
  return copied;
}

void set_times(const std::string& path, const file_status& status) {
  const utimbuf times = {.actime = status.st_atime, .modtime = status.st_mtime};
  if (utime(path.c_str(), &times) != 0)
    non_fatal("%s: cannot set time: %s", path, xstrerror(errno));
}

}  // namespace marlkit
