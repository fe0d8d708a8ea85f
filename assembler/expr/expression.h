// The value of an operand or of a symbol. What cannot be folded while parsing becomes a tree whose
// inner nodes are nameless symbols, each holding one of these records.
#pragma once

#include <cstdint>

namespace marlkit::qs {

struct asm_symbol;

// Every kind but a big value has `add_number` added to its result.
enum expr_op : uint8_t {
  EXPR_ILLEGAL,
  EXPR_ABSENT,
  EXPR_CONSTANT,
  EXPR_SYMBOL,
  EXPR_SYMBOL_RVA,  // relative to the image base
  EXPR_REGISTER,    // `add_number` is the register
  EXPR_BIG,         // see is_bignum and is_float

  // Applied to `add_symbol`.
  EXPR_UMINUS,
  EXPR_BIT_NOT,
  EXPR_LOGICAL_NOT,

  // Applied to `add_symbol` (left) and `op_symbol` (right).
  EXPR_MULTIPLY,
  EXPR_DIVIDE,
  EXPR_MODULUS,
  EXPR_LSHIFT,
  EXPR_RSHIFT,
  EXPR_BIT_IOR,
  EXPR_BIT_OR_NOT,
  EXPR_BIT_XOR,
  EXPR_BIT_AND,
  EXPR_ADD,
  EXPR_SUBTRACT,
  EXPR_EQ,
  EXPR_NE,
  EXPR_LT,
  EXPR_LE,
  EXPR_GE,
  EXPR_GT,
  EXPR_LOGICAL_AND,
  EXPR_LOGICAL_OR,
  EXPR_INDEX,
};

constexpr bool is_unary(expr_op op) {
  return op >= EXPR_UMINUS && op <= EXPR_LOGICAL_NOT;
}
constexpr bool is_binary(expr_op op) {
  return op >= EXPR_MULTIPLY && op <= EXPR_LOGICAL_OR;
}
constexpr bool is_ordering(expr_op op) {
  return op >= EXPR_LT && op <= EXPR_GT;
}
constexpr bool is_equality(expr_op op) {
  return op == EXPR_EQ || op == EXPR_NE;
}

struct expression {
  asm_symbol* add_symbol = nullptr;
  asm_symbol* op_symbol = nullptr;
  int64_t add_number = 0;
  expr_op op = EXPR_ILLEGAL;
  bool is_unsigned = false;  // a constant is widened with zeros, whatever its top bit
  uint16_t reloc_word = 0;   // the back end's: the relocation code that an operator such as %gp set

  static constexpr expression constant(int64_t value) {
    return {.add_number = value, .op = EXPR_CONSTANT};
  }
  static constexpr expression symbol(asm_symbol& base, int64_t offset = 0) {
    return {.add_symbol = &base, .add_number = offset, .op = EXPR_SYMBOL};
  }
  static constexpr expression difference(asm_symbol& left, asm_symbol& right) {
    return {.add_symbol = &left, .op_symbol = &right, .op = EXPR_SUBTRACT};
  }

  constexpr bool is_constant() const { return op == EXPR_CONSTANT; }
  constexpr bool is_symbol() const { return op == EXPR_SYMBOL || op == EXPR_SYMBOL_RVA; }
  // The parser's `generic_bignum` holds the digits, and `add_number` counts them.
  constexpr bool is_bignum() const { return op == EXPR_BIG && add_number > 0; }
  // The parser's `generic_floating_point_number` holds the value.
  constexpr bool is_float() const { return op == EXPR_BIG && add_number <= 0; }
};

}  // namespace marlkit::qs
