#include "fuzz/engines/rewind.h"

#include <sanitizer/allocator_interface.h>
#include <unistd.h>

#include <climits>

// The bounds of the executable's variables.
extern "C" uint8_t __data_start[], _end[];

extern "C" void* __real__Znwm(size_t size);
extern "C" [[noreturn]] void __real__Exit(int status);

namespace marlkit::fuzz {
namespace {

// What a run allocates beyond this many blocks is not freed.
constexpr size_t most_allocations = 1 << 22;

constinit rewinder* running = nullptr;

// The sanitizer's memcpy would object to the guard zones between the variables.
__attribute__((no_builtin)) void copy_unchecked(const uint8_t* from, size_t size, uint8_t* to) {
  for (size_t i = 0; i < size; ++i)
    to[i] = from[i];
}

}  // namespace

rewinder::rewinder() : globals_(_end - __data_start), first_descriptor_(dup(STDIN_FILENO)) {
  close(first_descriptor_);
  allocations_.reserve(most_allocations);
  copy_unchecked(__data_start, globals_.size(), globals_.data());
}

void rewinder::run(const std::function<void()>& program) {
  running = this;
  if (setjmp(after_program_) == 0)
    program();
  running = nullptr;
}

void rewinder::rewind() {
  for (void* block : allocations_) {
    if (__sanitizer_get_ownership(block))
      ::operator delete(block);
  }
  allocations_.clear();
  close_range(first_descriptor_, INT_MAX, 0);
  copy_unchecked(globals_.data(), globals_.size(), __data_start);
}

void rewinder::note_allocation(void* block) {
  if (allocations_.size() < most_allocations)
    allocations_.push_back(block);
}

void rewinder::leave_program() {
  std::longjmp(after_program_, 1);
}

}  // namespace marlkit::fuzz

extern "C" void* __wrap__Znwm(size_t size) {
  void* block = __real__Znwm(size);
  if (marlkit::fuzz::running)
    marlkit::fuzz::running->note_allocation(block);
  return block;
}

extern "C" void __wrap__Exit(int status) {
  if (marlkit::fuzz::running)
    marlkit::fuzz::running->leave_program();
  __real__Exit(status);
}
