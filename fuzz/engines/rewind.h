// Runs a whole program many times in one process, which under the sanitizers is far quicker than a
// new process each time. A program ends without unwinding, so what it leaves is undone from
// outside: its memory is freed, its files are closed and the global variables get their old values.
//
// The executable must wrap _Exit and operator new, and have the sanitizers in a shared library.
#pragma once

#include <csetjmp>
#include <functional>
#include <vector>

#include "support/bytes.h"

namespace marlkit::fuzz {

class rewinder {
 public:
  // Remembers the present state.
  rewinder();

  // Returns when the program exits.
  void run(const std::function<void()>& program);
  void rewind();

  // For the wrappers.
  void note_allocation(void* block);
  [[noreturn]] void leave_program();

 private:
  byte_vector globals_;
  int first_descriptor_;
  std::vector<void*> allocations_;
  std::jmp_buf after_program_;
};

}  // namespace marlkit::fuzz
