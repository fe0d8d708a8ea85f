/*
 * Computes the operators of expressions on 64-bit numbers. Multiplying and shifting left work on
 * unsigned copies, where overflow wraps, and division and remainder go through helpers that settle
 * the divisors 0 and -1 first.
 */
#include "assembler/expr/arithmetic.h"

namespace marlkit::qs {
namespace {

int64_t divide(int64_t left, int64_t right) {
  // The lowest int64_t divided by -1 does not fit and would be undefined; negation wraps it back
  // to itself.
  if (right == -1)
    return wrapping_negate(left);
  return right == 0 ? left : left / right;
}

int64_t remainder_of(int64_t left, int64_t right) {
  // Both divisors leave no remainder, 0 because it counts as 1. Testing them first keeps % from
  // undefined cases.
  return right == 0 || right == -1 ? 0 : left % right;
}

}  // namespace

int64_t apply_unary(expr_op op, int64_t operand) {
  if (op == EXPR_UMINUS)
    return wrapping_negate(operand);
  // Logical not gives 1 for 0, not the -1 of a comparison.
  return op == EXPR_BIT_NOT ? ~operand : operand == 0;
}

int64_t apply_binary(expr_op op, int64_t left, int64_t right, right_shift shift) {
  const auto left_bits = static_cast<uint64_t>(left);
  const auto right_bits = static_cast<uint64_t>(right);
  // Reduced because shifting by 64 or more is undefined: 65 shifts by 1, and -1 by 63.
  const unsigned count = right_bits % 64;
  switch (op) {
    case EXPR_MULTIPLY: return static_cast<int64_t>(left_bits * right_bits);
    case EXPR_DIVIDE: return divide(left, right);
    case EXPR_MODULUS: return remainder_of(left, right);
    case EXPR_LSHIFT: return static_cast<int64_t>(left_bits << count);
    case EXPR_RSHIFT:
      // For -8 >> 1 the arithmetic form gives -4, the logical one a large positive number.
      return shift == right_shift::logical ? static_cast<int64_t>(left_bits >> count)
                                           : left >> count;
    case EXPR_BIT_IOR: return left | right;
    case EXPR_BIT_OR_NOT: return left | ~right;
    case EXPR_BIT_XOR: return left ^ right;
    case EXPR_BIT_AND: return left & right;
    case EXPR_ADD: return wrapping_add(left, right);
    case EXPR_SUBTRACT: return wrapping_subtract(left, right);
    case EXPR_EQ: return truth_value(left == right);
    case EXPR_NE: return truth_value(left != right);
    case EXPR_LT: return truth_value(left < right);
    case EXPR_LE: return truth_value(left <= right);
    case EXPR_GE: return truth_value(left >= right);
    case EXPR_GT: return truth_value(left > right);
    // The logical operators give 1 when they hold, unlike the comparisons above, which give -1.
    case EXPR_LOGICAL_AND: return left != 0 && right != 0;
    case EXPR_LOGICAL_OR: return left != 0 || right != 0;
    default: return 0;
  }
}

}  // namespace marlkit::qs
