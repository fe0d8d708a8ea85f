// The stack on which a run of relocations works out a value that the assembler could not.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace marlkit {

// Whether the type pushes a value or combines the values on the stack.
bool rx_is_stack_operation(uint32_t type);

// What a stack operation pushes: a symbol's address, the size or the address of the section that
// holds it, or the start of ROM or RAM. `none` for an operation that combines values instead.
enum class rx_pushed_value { none, symbol, section_size, section_address, rom_start, ram_start };

rx_pushed_value rx_pushed_value_of(uint32_t type);

// Arithmetic is signed 32-bit and wraps. Misuse never stops it: a missing operand or quotient
// counts as 0 and a push too many is dropped, and the stack remembers that it happened.
class rx_stack {
 public:
  bool empty() const { return top_ == 0; }

  void push(uint64_t value);
  int32_t pop();
  // Carries out an operation on the topmost entries.
  void calculate(uint32_t type);

  // Whether the stack was misused since this was last asked.
  bool take_misuse() { return std::exchange(misused_, false); }

 private:
  int64_t combine(uint32_t type, int64_t top, int64_t below);

  std::array<int32_t, 16> entries_{};
  size_t top_ = 0;
  bool misused_ = false;
};

}  // namespace marlkit
