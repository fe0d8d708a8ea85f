// The operators on numbers, in 64-bit two's complement. Nothing here overflows or traps.
#pragma once

#include <cstdint>

#include "assembler/expr/expression.h"

namespace marlkit::qs {

constexpr int64_t wrapping_add(int64_t left, int64_t right) {
  return static_cast<int64_t>(static_cast<uint64_t>(left) + static_cast<uint64_t>(right));
}

constexpr int64_t wrapping_subtract(int64_t left, int64_t right) {
  return static_cast<int64_t>(static_cast<uint64_t>(left) - static_cast<uint64_t>(right));
}

constexpr int64_t wrapping_negate(int64_t value) {
  return wrapping_subtract(0, value);
}

// A comparison that holds gives all ones.
constexpr int64_t truth_value(bool holds) {
  return holds ? -1 : 0;
}

// What ">>" shifts in: zeros while parsing, the sign when a symbol is resolved later.
enum class right_shift : uint8_t { logical, arithmetic };

int64_t apply_unary(expr_op op, int64_t operand);

// A divisor of 0 counts as 1, and a shift count is taken modulo 64.
int64_t apply_binary(expr_op op, int64_t left, int64_t right, right_shift shift);

}  // namespace marlkit::qs
