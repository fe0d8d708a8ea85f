/*
 * Sets the process up, holds the exit handlers and ends the process. start_program() records the
 * name first, because failure messages print it, and prepares for memory and file-size failures
 * before it expands the arguments. Fatal errors here leave through xexit(), which drains the
 * handlers in at_exit, checks the standard output and stops the process.
 */
#include "support/program.h"

#include <malloc.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>

#include "support/catalogue.h"
#include "support/format.h"
#include "support/heap.h"
#include "support/response_files.h"

namespace marlkit {
namespace {

struct exit_state {
  const char* program_name = "";
  std::vector<std::function<void()>> handlers;
};

constinit exit_state at_exit;

// Must not allocate.
[[noreturn]] void report_out_of_memory() {
  // With the handler gone, an allocation that fails during the exit throws std::bad_alloc instead
  // of coming back here.
  std::set_new_handler(nullptr);
  put_to(stderr, at_exit.program_name);
  put_to(stderr, ": ");
  put_to(stderr, tr("out of memory\n"));
  xexit(EXIT_FAILURE);
}

bool finish_standard_output() {
  // After an earlier failed write the reason is gone; a full device is by far the likeliest.
  errno = ENOSPC;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout))
    return true;
  print_to(stderr, tr("%s: standard output: %s\n"), at_exit.program_name, xstrerror(errno));
  std::clearerr(stdout);
  return false;
}

}  // namespace

std::vector<std::string> start_program(int argc, char** argv, const char* domain) {
  if (argc > 0)
    at_exit.program_name = argv[0];
  prefer_huge_pages();
  std::set_new_handler(report_out_of_memory);
  // With the signal ignored, a write past the limit fails with EFBIG instead of killing the
  // process.
  std::signal(SIGXFSZ, SIG_IGN);
  open_catalogue(domain);

  std::vector<std::string> arguments{at_exit.program_name};
  for (int i = 1; i < argc; ++i) {
    if (!expandargv(argv[i], arguments)) {
      print_to(stderr, tr("%s: response files nested too deeply\n"), at_exit.program_name);
      xexit(EXIT_FAILURE);
    }
  }
  return arguments;
}

const char* program_name() {
  return at_exit.program_name;
}

void xatexit(std::function<void()> handler) {
  at_exit.handlers.push_back(std::move(handler));
}

void xexit(int status) {
  while (!at_exit.handlers.empty()) {
    // Taken off the list before it runs: if it calls xexit, the nested call goes on with the
    // remaining handlers, and the nested status counts.
    const std::function<void()> handler = std::move(at_exit.handlers.back());
    at_exit.handlers.pop_back();
    handler();
  }
  if (!finish_standard_output() && status == EXIT_SUCCESS)
    status = EXIT_FAILURE;
  // _Exit need not flush streams, so the other ones are flushed here.
  std::fflush(nullptr);
  std::_Exit(status);
}

int64_t get_run_time() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto microseconds = [](timeval time) {
    return int64_t{time.tv_sec} * 1'000'000 + time.tv_usec;
  };
  // Time in the program's own code plus time in the kernel on its behalf.
  return microseconds(usage.ru_utime) + microseconds(usage.ru_stime);
}

int64_t get_data_size() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
}

std::string xstrerror(int error_number) {
  return std::strerror(error_number);
}

}  // namespace marlkit
