// usage: afl-fuzz ... -- fuzz-afl TARGET DIRECTORY
// A fork server for AFL++. It hands over the coverage counters that the code keeps for libFuzzer,
// so that one instrumented build serves both. The input comes on the standard input.
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>

#include "fuzz/engines/rewind.h"
#include "fuzz/engines/sandbox.h"
#include "support/digest.h"

namespace marlkit::fuzz {
namespace {

// The protocol: words on two descriptors, of which the first announces the size of the map.
constexpr int control_descriptor = 198;
constexpr int status_descriptor = 199;
constexpr uint32_t map_size = 1 << 17;
constexpr uint32_t greeting = 0xc0000001 | (map_size - 1) << 1;

// Not everything that a run leaves behind can be undone.
constexpr int runs_per_worker = 500;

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
  // shmat tells of a failure by the address -1.
  if (reinterpret_cast<intptr_t>(map) == -1)
    give_up("not started by afl-fuzz");
  return static_cast<uint8_t*>(map);
}

// A worker process stops itself after each input, and is continued for the next.
class fork_server {
 public:
  fork_server(target chosen, const char* directory) : target_(std::move(chosen)), box_(directory) {
    if (!box_.is_sealed())
      give_up("cannot shut the programs into their directory");
  }

  void serve() {
    send(greeting);
    while (await_request()) {
      const bool is_fresh = worker_ == 0;
      set_worker_going();
      send(worker_);
      int status = await_worker();
      // Only a crash that owes nothing to earlier inputs counts. A kill is afl-fuzz's time limit.
      if (!is_fresh && WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL) {
        set_worker_going();
        status = await_worker();
      }
      send(status);
    }
  }

 private:
  void set_worker_going() {
    if (worker_ != 0)
      kill(worker_, SIGCONT);
    else
      worker_ = box_.start([this] { work(); });
  }

  int await_worker() {
    const int status = box_.await(worker_);
    if (!WIFSTOPPED(status))
      worker_ = 0;
    return status;
  }

  void work() {
    rewinder process;
    for (int runs = 1;; ++runs) {
      // The input picks the job, so that the variations of one seed meet all of them.
      const std::string input = read_end(input_descriptor_, SIZE_MAX);
      const job& picked = target_.jobs[update_crc32(0, as_bytes(input)) % target_.jobs.size()];
      box_.prepare(input);
      std::ranges::fill(counters, 0);
      process.run(picked.run);
      for (size_t i = 0; i < counters.size(); ++i)
        map_[i % map_size] += counters[i];
      process.rewind();
      if (box_.reported_internal_error())
        std::abort();
      if (runs == runs_per_worker)
        return;
      raise(SIGSTOP);
    }
  }

  target target_;
  sandbox box_;
  uint8_t* map_ = attach_map();
  int input_descriptor_ = dup(STDIN_FILENO);
  pid_t worker_ = 0;
};

}  // namespace
}  // namespace marlkit::fuzz

extern "C" void __sanitizer_cov_8bit_counters_init(uint8_t* start, uint8_t* end) {
  marlkit::fuzz::counters = {start, end};
}

int main(int argc, char** argv) {
  const auto chosen =
      marlkit::fuzz::choose_target(marlkit::fuzz::program_targets(), argc == 3 ? argv[1] : "");
  marlkit::fuzz::fork_server(chosen, argv[2]).serve();
}
