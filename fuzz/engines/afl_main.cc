// usage: afl-fuzz ... -- fuzz-afl TARGET DIRECTORY @@
// A fork server for AFL++. It hands over the coverage counters that the code keeps for libFuzzer,
// so that one instrumented build serves both.
#include <sys/shm.h>
#include <unistd.h>

#include <cstdlib>

#include "fuzz/engines/sandbox.h"
#include "support/digest.h"
#include "support/program.h"

namespace marlkit::fuzz {
namespace {

// The protocol: words on two descriptors, of which the first announces the size of the map.
constexpr int control_descriptor = 198;
constexpr int status_descriptor = 199;
constexpr uint32_t map_size = 1 << 17;
constexpr uint32_t greeting = 0xc0000001 | (map_size - 1) << 1;

// Set before main begins.
constinit mutable_byte_span counters;

void send(uint32_t word) {
  if (write(status_descriptor, &word, sizeof word) != sizeof word)
    give_up("not started by afl-fuzz");
}

bool await_request() {
  uint32_t word = 0;
  return read(control_descriptor, &word, sizeof word) == sizeof word;
}

uint8_t* attach_map() {
  const char* id = std::getenv("__AFL_SHM_ID");
  void* map = shmat(id ? std::atoi(id) : -1, nullptr, 0);
  if (map == reinterpret_cast<void*>(-1))
    give_up("not started by afl-fuzz");
  return static_cast<uint8_t*>(map);
}

job with_coverage(const job& work, uint8_t* map) {
  return {work.description, [&work, map] {
            xatexit([map] {
              for (size_t i = 0; i < counters.size(); ++i)
                map[i % map_size] += counters[i];
            });
            work.run();
          }};
}

void serve(const target& chosen, const char* directory, const char* input_path) {
  sandbox box(directory);
  if (!box.is_sealed())
    give_up("cannot shut the programs into their directory");
  uint8_t* const map = attach_map();
  send(greeting);
  while (await_request()) {
    // The input picks the job, so that the variations of one seed meet all of them.
    const std::string input = read_file(input_path).value();
    const job& work = chosen.jobs[update_crc32(0, as_bytes(input)) % chosen.jobs.size()];
    const job measured = with_coverage(work, map);
    std::ranges::fill(counters, 0);
    const pid_t process = box.start(measured, input);
    send(process);
    send(box.finish(process));
  }
}

}  // namespace
}  // namespace marlkit::fuzz

extern "C" void __sanitizer_cov_8bit_counters_init(uint8_t* start, uint8_t* end) {
  marlkit::fuzz::counters = {start, end};
}

int main(int argc, char** argv) {
  const auto chosen =
      marlkit::fuzz::choose_target(marlkit::fuzz::program_targets(), argc == 4 ? argv[1] : "");
  marlkit::fuzz::serve(chosen, argv[2], argv[3]);
}
