#include "fuzz/engines/sandbox.h"

#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "support/format.h"
#include "support/program.h"

namespace marlkit::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr rlim_t mebibyte = 1 << 20;
constexpr rlim_t largest_file = 16 * mebibyte;
constexpr rlim_t most_seconds = 10;

void limit(int resource, rlim_t most) {
  const rlimit both = {most, most};
  if (setrlimit(resource, &both) != 0)
    give_up("setrlimit");
}

// The address sanitizer needs a vast address space, and has limits of its own.
void limit_memory() {
#ifndef __SANITIZE_ADDRESS__
  limit(RLIMIT_AS, 512 * mebibyte);
#endif
}

// Anyone may change the root directory within a user namespace of their own.
bool gain_right_to_change_root() {
  if (chroot("/") == 0)
    return true;
  const uid_t user = geteuid();
  const gid_t group = getegid();
  if (unshare(CLONE_NEWUSER) != 0 || chroot("/") != 0)
    return false;
  write_file("/proc/self/setgroups", "deny");
  write_file("/proc/self/uid_map", format("0 %u 1", user));
  write_file("/proc/self/gid_map", format("0 %u 1", group));
  return true;
}

}  // namespace

sandbox::sandbox(std::string directory)
    : directory_(std::move(directory)),
      errors_(fdopen(memfd_create("errors", 0), "a+")),
      sealed_(gain_right_to_change_root()) {
  fs::create_directories(directory_);
  for (const fs::path& path : fs::directory_iterator(FIXTURE_DIRECTORY))
    fixtures_.emplace_back(path.filename(), read_file(path).value());
}

pid_t sandbox::start(const job& work, std::string_view input) {
  std::fflush(stdout);
  if (ftruncate(fileno(errors_.get()), 0) != 0)
    give_up("ftruncate");
  const pid_t process = fork();
  if (process < 0)
    give_up("fork");
  if (process > 0)
    return process;
  enter(input);
  work.run();
  xexit(EXIT_SUCCESS);
}

void sandbox::enter(std::string_view input) const {
  if (!std::freopen("/dev/null", "r", stdin) || !std::freopen("/dev/null", "w", stdout))
    give_up("/dev/null");
  dup2(fileno(errors_.get()), STDERR_FILENO);
  if (chdir(directory_.c_str()) != 0 || (sealed_ && chroot(".") != 0))
    give_up(directory_);

  for (const fs::path& path : fs::directory_iterator("."))
    fs::remove_all(path);
  for (const auto& [name, contents] : fixtures_)
    write_file(name, contents);
  write_file(input_name, input);

  std::signal(SIGXFSZ, SIG_IGN);
  limit(RLIMIT_FSIZE, largest_file);
  limit(RLIMIT_CPU, most_seconds);
  limit(RLIMIT_CORE, 0);
  limit_memory();
}

int sandbox::finish(pid_t process) {
  int status = 0;
  if (waitpid(process, &status, 0) != process)
    give_up("waitpid");
  return WIFEXITED(status) && reported_internal_error() ? SIGABRT : status;
}

bool sandbox::reported_internal_error() const {
  constexpr std::string_view signs[] = {"error, aborting at", "error: aborting at",
                                        "Internal error!", "vk: internal error",
                                        ": out of memory\n"};
  const std::string text = errors();
  return std::ranges::any_of(signs, [&](auto sign) { return text.find(sign) != text.npos; });
}

std::string sandbox::errors() const {
  constexpr off_t longest = 16 * 1024;
  const off_t size = lseek(fileno(errors_.get()), 0, SEEK_END);
  std::string text(std::min(size, longest), '\0');
  if (pread(fileno(errors_.get()), text.data(), text.size(), size - std::ssize(text)) < 0)
    give_up("pread");
  return text;
}

}  // namespace marlkit::fuzz
