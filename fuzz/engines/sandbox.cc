#include "fuzz/engines/sandbox.h"

#include <fcntl.h>
#include <sched.h>
#include <stdio_ext.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "fuzz/engines/internal_errors.h"
#include "support/files.h"
#include "support/format.h"
#include "support/program.h"

namespace marlkit::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr rlim_t mebibyte = 1 << 20;
constexpr rlim_t largest_file = 16 * mebibyte;
constexpr time_t most_seconds = 10;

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
      null_device_(open("/dev/null", O_RDWR)),
      errors_(memfd_create("errors", 0)),
      sealed_(gain_right_to_change_root()) {
  fs::create_directories(directory_);
  for (const fs::path& path : fs::directory_iterator(FIXTURE_DIRECTORY))
    fixtures_.emplace_back(path.filename(), read_file(path).value());
}

pid_t sandbox::start(const std::function<void()>& work) const {
  std::fflush(stdout);
  const pid_t process = fork();
  if (process < 0)
    give_up("fork");
  if (process > 0)
    return process;
  enter();
  work();
  xexit(EXIT_SUCCESS);
}

void sandbox::enter() const {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  dup2(null_device_, STDOUT_FILENO);
  dup2(errors_, STDERR_FILENO);
  if (chdir(directory_.c_str()) != 0 || (sealed_ && chroot(".") != 0))
    give_up(directory_);
  std::signal(SIGXFSZ, SIG_IGN);
  limit(RLIMIT_FSIZE, largest_file);
  limit(RLIMIT_CORE, 0);
  limit_memory();
}

int sandbox::await(pid_t process) const {
  int status = 0;
  if (waitpid(process, &status, WUNTRACED) != process)
    give_up("waitpid");
  return status;
}

void sandbox::prepare(std::string_view input) const {
  for (const fs::path& path : fs::directory_iterator("."))
    fs::remove_all(path);
  for (const auto& [name, contents] : fixtures_)
    write_file(name, contents);
  write_file(input_name, input);

  dup2(null_device_, STDIN_FILENO);
  __fpurge(stdin);
  std::clearerr(stdin);
  if (ftruncate(errors_, 0) != 0 || lseek(errors_, 0, SEEK_SET) != 0)
    give_up("standard error");

  const itimerval processor_time = {.it_value = {.tv_sec = most_seconds}};
  setitimer(ITIMER_PROF, &processor_time, nullptr);
}

std::string sandbox::errors() const {
  return read_end(errors_, 16 * 1024);
}

bool sandbox::reported_internal_error() const {
  return reports_internal_error(errors());
}

std::string read_end(int descriptor, size_t most) {
  const off_t size = lseek(descriptor, 0, SEEK_END);
  std::string text(std::min<size_t>(size, most), '\0');
  if (pread(descriptor, text.data(), text.size(), size - std::ssize(text)) < 0)
    give_up("pread");
  return text;
}

}  // namespace marlkit::fuzz
