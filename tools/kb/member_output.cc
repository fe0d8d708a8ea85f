/*
 * Copies a member's bytes to standard output or to a file named after it. Both ways take the size
 * from member_status() and let read_blocks() pass the contents on in pieces, so a large member is
 * never held whole in memory. An extracted file is registered for removal at exit when it is
 * created and released by run.keep() once it is complete, so a fatal error part way leaves no
 * half-written file.
 */
#include "tools/kb/member_output.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "objfile/archive/archive.h"
#include "support/ascii.h"
#include "support/catalogue.h"
#include "support/paths.h"
#include "tools/common/rename.h"
#include "tools/common/report.h"

namespace marlkit::kb {
namespace {

constexpr size_t block_size = 8192;

// Hands the member over block by block; an empty member is one empty block.
void read_blocks(object_file& member, uint64_t size, const auto& take) {
  // A member of 9000 bytes arrives as a block of 8192 and one of 808.
  std::array<uint8_t, block_size> buffer;
  uint64_t position = 0;
  // The test comes last so that `take` runs once even for size 0; extract_file() relies on this to
  // create an empty file.
  do {
    mutable_byte_span block = std::span(buffer).first(std::min(buffer.size(), size - position));
    if (!oxl_read_at(member, position, block)) {
      const object_file& holder = member.containing_archive ? *member.containing_archive : member;
      fatal("%s is not a valid archive", holder.file_name);
    }
    take(block);
    position += block.size();
  } while (position < size);
}

bool write_block(FILE* stream, byte_span block) {
  return std::fwrite(block.data(), 1, block.size(), stream) == block.size();
}

[[noreturn]] void fail_on_standard_output() {
  // Copied first, before another library call can change errno.
  std::string reason = xstrerror(errno);
  std::clearerr(stdout);
  fatal("stdout: %s", reason);
}

// The added slashes make the test work on whole parts of the name: ".." and "a/../b" are refused,
// while "a..b" passes.
bool leaves_directory(std::string_view name) {
  return is_absolute_path(name) || contains(concat({"/", name, "/"}), "/../");
}

unique_file create_output(archiver_run& run, const std::string& name) {
  unique_file output = open_file(name, "w");
  if (!output) {
    complain("%s: %s\n", name, xstrerror(errno));
    xexit(EXIT_FAILURE);
  }
  run.remove_at_exit(name);
  return output;
}

}  // namespace

file_status member_status(const object_file& member) {
  std::optional<file_status> status = oxl_generic_stat_arch_elt(member);
  if (!status)
    fatal("internal stat error on %s", member.file_name);
  return *status;
}

void print_contents(const archiver_run& run, object_file& member) {
  file_status status = member_status(member);
  if (run.settings.verbose)
    print(tr("\n<%s>\n\n"), member.file_name);
  read_blocks(member, status.st_size, [](byte_span block) {
    if (!write_block(stdout, block))
      fail_on_standard_output();
  });
  if (std::fflush(stdout) != 0)
    fail_on_standard_output();
}

bool extract_file(archiver_run& run, object_file& member) {
  const std::string& name = member.file_name;
  file_status status = member_status(member);
  if (leaves_directory(name)) {
    non_fatal("%s: not extracted: the name leads out of the current directory", name);
    return false;
  }
  if (run.settings.verbose)
    print("x - %s\n", name);

  unique_file output;
  read_blocks(member, status.st_size, [&](byte_span block) {
    // Created only when the first block has been read, so a member that can't be read does not
    // empty an existing file of the same name.
    if (!output)
      output = create_output(run, name);
    if (!write_block(output.get(), block))
      fatal("%s: %s", name, xstrerror(errno));
  });
  if (!close_file(std::move(output)))
    fatal("%s: %s", name, xstrerror(errno));
  run.keep(name);

  // The mode is set after the contents, since it may forbid writing, and the times last, because
  // writing would change them again.
  chmod(name.c_str(), status.st_mode);
  if (run.settings.preserve_dates) {
    // An archive header records a single date, so it serves for both times.
    status.st_atime = status.st_mtime;
    set_times(name, status);
  }
  return true;
}

}  // namespace marlkit::kb
