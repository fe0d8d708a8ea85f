// usage: FUZZ_TARGET=NAME fuzz-libfuzzer -close_fd_mask=3 [LIBFUZZER-OPTION]... CORPUS...
// Runs the readers in process. Each input is written to the current directory.
//
// A fatal error is what a reader should say about many a damaged file, so it ends the input like a
// return: the build keeps exceptions, and the exit unwinds back to here. A crash, a sanitizer's
// report, an internal error or a passed limit is a finding, which libFuzzer keeps. It learns of an
// internal error through an abort, which is why what the readers write to the standard error is
// looked through; the mask keeps libFuzzer's own messages and the sanitizers' out of it.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "fuzz/engines/internal_errors.h"
#include "fuzz/engines/mutator.h"
#include "fuzz/targets/target.h"
#include "objfile/targets/registry.h"
#include "support/program.h"
#include "tools/common/command_line.h"

extern "C" [[noreturn]] void __real__Exit(int status);

namespace marlkit::fuzz {
namespace {

struct fatal_exit {};

// What the jobs write to the standard error while they run.
class error_capture {
 public:
  void start() {
    if (ftruncate(errors_, 0) != 0 || lseek(errors_, 0, SEEK_SET) != 0 ||
        dup2(errors_, STDERR_FILENO) < 0)
      give_up("standard error");
    capturing_ = true;
  }

  void stop() {
    capturing_ = false;
    dup2(standard_error_, STDERR_FILENO);
  }

  bool is_capturing() const { return capturing_; }

  bool reported_internal_error() const {
    std::string text(std::max<off_t>(lseek(errors_, 0, SEEK_END), 0), '\0');
    if (pread(errors_, text.data(), text.size(), 0) < 0)
      give_up("pread");
    return reports_internal_error(text);
  }

 private:
  int errors_ = memfd_create("errors", 0);
  int standard_error_ = dup(STDERR_FILENO);
  bool capturing_ = false;
};

constinit error_capture* capture = nullptr;

target start_target() {
  oxl_init();
  set_default_oxl_target();
  capture = new error_capture;
  const char* name = std::getenv("FUZZ_TARGET");
  return choose_target(reader_targets(), name ? name : "");
}

// Returns whether the jobs ended without a finding.
bool run_jobs(const target& chosen) {
  static bool is_armed = false;
  capture->start();
  try {
    if (!std::exchange(is_armed, true))
      xatexit([] { throw fatal_exit(); });
    for (const job& work : chosen.jobs)
      work.run();
  } catch (const fatal_exit&) {
    is_armed = false;  // the exit has run every handler
  }
  capture->stop();
  return !capture->reported_internal_error();
}

}  // namespace
}  // namespace marlkit::fuzz

// The library ends the process at once on an internal error. libFuzzer itself ends it so too, after
// it has kept the input of a finding.
extern "C" [[noreturn]] void __wrap__Exit(int status) {
  using marlkit::fuzz::capture;
  if (capture && capture->is_capturing() && capture->reported_internal_error())
    std::abort();
  __real__Exit(status);
}

extern "C" size_t LLVMFuzzerMutate(char* input, size_t size, size_t largest);

extern "C" int LLVMFuzzerTestOneInput(const char* input, size_t size) {
  static const marlkit::fuzz::target chosen = marlkit::fuzz::start_target();
  marlkit::fuzz::write_file(marlkit::fuzz::input_name, {input, size});
  if (!marlkit::fuzz::run_jobs(chosen))
    std::abort();
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(char* input, size_t size, size_t largest, unsigned seed) {
  if (seed % 2 == 0)
    return LLVMFuzzerMutate(input, size, largest);
  return marlkit::fuzz::mutate({input, size}, {input, size}, seed).copy(input, largest);
}

extern "C" size_t LLVMFuzzerCustomCrossOver(const char* input, size_t size, const char* other,
                                            size_t other_size, char* result, size_t largest,
                                            unsigned seed) {
  return marlkit::fuzz::mutate({input, size}, {other, other_size}, seed).copy(result, largest);
}
