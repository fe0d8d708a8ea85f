// usage: FUZZ_TARGET=NAME fuzz-libfuzzer [LIBFUZZER-OPTION]... CORPUS...
// Runs the readers in process. Each input is written to the current directory.
#include <cstdlib>

#include "fuzz/engines/mutator.h"
#include "fuzz/targets/target.h"
#include "objfile/targets/registry.h"
#include "support/program.h"
#include "tools/common/command_line.h"

namespace marlkit::fuzz {
namespace {

target start_target() {
  xatexit(std::abort);  // libFuzzer keeps the input of an abort, but not that of a fatal error.
  oxl_init();
  set_default_oxl_target();
  const char* name = std::getenv("FUZZ_TARGET");
  return choose_target(reader_targets(), name ? name : "");
}

}  // namespace
}  // namespace marlkit::fuzz

extern "C" size_t LLVMFuzzerMutate(char* input, size_t size, size_t largest);

extern "C" int LLVMFuzzerTestOneInput(const char* input, size_t size) {
  static const marlkit::fuzz::target chosen = marlkit::fuzz::start_target();
  marlkit::fuzz::write_file(marlkit::fuzz::input_name, {input, size});
  for (const marlkit::fuzz::job& work : chosen.jobs)
    work.run();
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
