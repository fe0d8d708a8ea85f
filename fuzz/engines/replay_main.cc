// usage: fuzz-replay TARGET FILE...
// Runs every job of the target on each file, and reports those that crash, meet an internal error
// or pass a limit. It needs no fuzzer, so every build has it.
#include <sys/wait.h>

#include <cstring>
#include <filesystem>

#include "fuzz/engines/sandbox.h"
#include "objfile/targets/registry.h"
#include "support/files.h"
#include "support/format.h"
#include "tools/common/command_line.h"

namespace marlkit::fuzz {
namespace {

// No program fails with this status, which the sanitizers are told to use.
constexpr int sanitizer_status = 99;

std::vector<target> all_targets() {
  std::vector<target> targets = program_targets();
  for (target& reader : reader_targets()) {
    for (job& work : reader.jobs) {
      work.run = [read = work.run] {
        oxl_init();
        set_default_oxl_target();
        read();
      };
    }
    targets.push_back(reader);
  }
  return targets;
}

bool survives(sandbox& box, const job& work, const std::string& path) {
  const std::optional<std::string> input = read_file(path);
  if (!input)
    give_up(path);
  const int status = box.await(box.start([&] {
    box.prepare(*input);
    work.run();
  }));
  if (WIFEXITED(status) && WEXITSTATUS(status) != sanitizer_status &&
      !box.reported_internal_error())
    return true;
  print("%s: %s: %s\n%s\n", path, work.description,
        WIFEXITED(status) ? "Reported" : strsignal(WTERMSIG(status)), box.errors());
  return false;
}

int replay(std::span<char*> arguments) {
  const target chosen = choose_target(all_targets(), arguments.size() < 2 ? "" : arguments[0]);
  std::string directory = std::filesystem::temp_directory_path() / "replay-XXXXXX";
  if (!mkdtemp(directory.data()))
    give_up(directory);
  sandbox box(directory);
  bool all_survived = true;
  for (const char* path : arguments.subspan(1)) {
    for (const job& work : chosen.jobs)
      all_survived &= survives(box, work, path);
  }
  std::filesystem::remove_all(directory);
  return all_survived ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace marlkit::fuzz

extern "C" const char* __asan_default_options() {
  return "exitcode=99:max_allocation_size_mb=256";
}

extern "C" const char* __ubsan_default_options() {
  return "exitcode=99:print_stacktrace=1";
}

int main(int argc, char** argv) {
  return marlkit::fuzz::replay(std::span(argv, argc).subspan(1));
}
