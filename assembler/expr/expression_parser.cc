// The binary operators: precedence climbing, and what can be folded on the spot.
#include "assembler/expr/expression_parser.h"

#include "assembler/expr/arithmetic.h"

namespace marlkit::qs {
namespace {

// The defaults stand for "no operator": rank 0 is above no rank, so the loop in `binary` stops.
struct binary_operator {
  expr_op op = EXPR_ILLEGAL;
  unsigned rank = 0;  // higher binds tighter; 0 ends the expression
  unsigned length = 0;
};

// Bitwise operators bind tighter than + and -, unlike in C: 1 + 1 | 2 is 1 + 3, which is 4, where
// C gives 2.
constexpr unsigned op_rank(expr_op op) {
  if (op >= EXPR_MULTIPLY && op <= EXPR_RSHIFT)
    return 8;
  if (op >= EXPR_BIT_IOR && op <= EXPR_BIT_AND)
    return 7;
  if (op == EXPR_ADD || op == EXPR_SUBTRACT)
    return 5;
  if (is_equality(op) || is_ordering(op))
    return 4;
  return op == EXPR_LOGICAL_AND ? 3 : 2;
}

struct operator_spelling {
  char first;
  char second;  // 0 for an operator of one character
  expr_op op;
};

// Longer spellings come first. A "!" ends the statement unless "=" follows, so it is no operator.
constexpr operator_spelling operator_spellings[] = {
    {'<', '<', EXPR_LSHIFT}, {'<', '>', EXPR_NE},          {'<', '=', EXPR_LE},
    {'>', '>', EXPR_RSHIFT}, {'>', '=', EXPR_GE},          {'=', '=', EXPR_EQ},
    {'!', '=', EXPR_NE},     {'&', '&', EXPR_LOGICAL_AND}, {'|', '|', EXPR_LOGICAL_OR},
    {'+', 0, EXPR_ADD},      {'-', 0, EXPR_SUBTRACT},      {'*', 0, EXPR_MULTIPLY},
    {'/', 0, EXPR_DIVIDE},   {'%', 0, EXPR_MODULUS},       {'&', 0, EXPR_BIT_AND},
    {'|', 0, EXPR_BIT_IOR},  {'^', 0, EXPR_BIT_XOR},       {'<', 0, EXPR_LT},
    {'>', 0, EXPR_GT},
};

binary_operator operator_at(const line_cursor& cursor) {
  const char c = cursor.peek();
  if (c == ',' || c == '[' || cursor.at_end_of_statement())
    return {};
  // The first match wins, so "<<" must be met before "<"; otherwise a shift would be read as a
  // comparison with a missing operand.
  for (const operator_spelling& spelling : operator_spellings) {
    if (spelling.first == c && (spelling.second == 0 || spelling.second == cursor.peek(1)))
      return {spelling.op, op_rank(spelling.op), spelling.second == 0 ? 1u : 2u};
  }
  return {};
}

bool is_negative(const expression& constant) {
  return !constant.is_unsigned && constant.add_number < 0;
}

// Whether a result with its top bit set is below zero, and not a huge number.
bool gives_signed_result(const expression& left, expr_op op, const expression& right) {
  // 3 - 5 borrows, and so gives -2 and not a number near 2^64. A right side with its top bit set
  // is excluded: 1 - (-1) also borrows when taken as unsigned, yet gives 2.
  const bool borrows =
      static_cast<uint64_t>(left.add_number) < static_cast<uint64_t>(right.add_number);
  switch (op) {
    case EXPR_SUBTRACT: return borrows && right.add_number >= 0;
    case EXPR_ADD:
    case EXPR_MULTIPLY:
    case EXPR_DIVIDE: return left.add_number >= 0 && is_negative(right);
    default: return false;
  }
}

}  // namespace

section_record& expression_parser::expr(expression& result, parse_mode mode) {
  // Only an outermost call clears the flag. A nested one must leave it to the levels that are
  // still unwinding.
  if (depth_ == 0)
    abandoned_ = false;
  const term whole = binary(0, mode);
  result = whole.value;
  if (mode == PARSE_EVALUATE)
    symbols_.resolve_expression(result);
  // The section was worked out before resolve_expression ran, so a result that became constant
  // there needs the absolute section instead.
  return result.is_constant() ? absolute_section() : *whole.section;
}

int64_t expression_parser::get_absolute_expr(expression& result) {
  expr(result, PARSE_EVALUATE);
  if (!result.is_constant()) {
    if (result.op != EXPR_ABSENT)
      diag_.bad("bad or irreducible absolute expression");
    // Only the number is replaced. The kind stays as it was read, so a caller can still tell an
    // absent expression from a real 0.
    result.add_number = 0;
  }
  return result.add_number;
}

int64_t expression_parser::get_absolute_expression() {
  expression result;
  return get_absolute_expr(result);
}

// Stops after one operand, so in 1+2 the "+" is left for the caller. The low 32 bits are kept:
// 2^32 + 5 gives 5.
uint32_t expression_parser::get_single_number() {
  return static_cast<uint32_t>(operand(PARSE_NORMAL).value.add_number);
}

asm_symbol& expression_parser::expr_build_dot() {
  return symbols_.make_expr_symbol(location_counter());
}

asm_symbol& expression_parser::expr_build_uconstant(uint64_t value) {
  expression number = expression::constant(static_cast<int64_t>(value));
  // Without this a value of 2^63 or more would be widened as a negative number.
  number.is_unsigned = true;
  return symbols_.make_expr_symbol(number);
}

// Takes the operators that rank above `rank`.
expression_parser::term expression_parser::binary(unsigned rank, parse_mode mode) {
  term left = operand(mode);
  for (auto next = operator_at(cursor_); next.rank > rank; next = operator_at(cursor_)) {
    cursor_.advance(next.length);
    // Passing the operator's own rank makes equal ranks group to the left: in 10 - 4 - 3 this call
    // returns 4 at the second "-", and the loop goes on with 6 - 3. In 2 + 3 * 4 it takes the
    // tighter "*" and returns 12.
    term right = binary(next.rank, mode);
    if (right.value.op == EXPR_ABSENT) {
      diag_.warn("missing operand; zero assumed");
      right.value.op = EXPR_CONSTANT;
    }
    // In a big value `add_number` counts digits or marks a float, so it must be replaced before
    // combine, which would otherwise add a constant to that count.
    if (left.value.op == EXPR_BIG) {
      diag_.warn(left.value.is_bignum() ? "left operand is a bignum; integer 0 assumed"
                                        : "left operand is a float; integer 0 assumed");
      left.value = expression::constant(0);
    }
    if (right.value.op == EXPR_BIG) {
      diag_.warn(right.value.is_bignum() ? "right operand is a bignum; integer 0 assumed"
                                         : "right operand is a float; integer 0 assumed");
      right.value = expression::constant(0);
    }
    // The sections come second because combine may change them: a difference inside one section
    // makes both absolute, and a constant plus a symbol takes over the section of the symbol.
    // combine_sections then finds them equal and has nothing to report.
    combine(left, next.op, right);
    combine_sections(left, next.op, *right.section);
  }

  // Symbols further right were marked by the call that read them.
  if (left.value.add_symbol)
    left.value.add_symbol->mark_used();
  if (left.value.is_constant())
    left.section = &absolute_section();
  return left;
}

void expression_parser::combine(term& left, expr_op op, term& right) {
  expression& lhs = left.value;
  const expression& rhs = right.value;
  const bool is_sum = op == EXPR_ADD || op == EXPR_SUBTRACT;
  const bool both_symbols = lhs.op == EXPR_SYMBOL && rhs.op == EXPR_SYMBOL;

  if (lhs.is_constant() && rhs.is_constant()) {
    // A constant term goes into `add_number` and needs no new node: label + 4 - 1 stays one symbol
    // with 3.
    fold_constants(lhs, op, rhs);
  } else if (is_sum && rhs.is_constant()) {
    lhs.add_number = apply_binary(op, lhs.add_number, rhs.add_number, right_shift::logical);
  } else if (op == EXPR_ADD && lhs.is_constant()) {
    right.value.add_number = wrapping_add(rhs.add_number, lhs.add_number);
    // The sum is gathered in the right term, which is then taken whole, with its symbol and
    // section.
    left = right;
  } else if (both_symbols && (is_sum || (lhs.add_number == 0 && rhs.add_number == 0))) {
    combine_symbols(left, op, right);
  } else {
    // Made before `lhs` is overwritten, as this node has to hold the old left operand.
    asm_symbol& left_node = symbols_.make_expr_symbol(lhs);
    lhs.op_symbol = &symbols_.make_expr_symbol(rhs);
    lhs.add_symbol = &left_node;
    lhs.op = op;
    lhs.add_number = 0;
    lhs.is_unsigned = true;
  }
}

void expression_parser::combine_symbols(term& left, expr_op op, term& right) {
  expression& lhs = left.value;
  asm_symbol& minuend = *lhs.add_symbol;
  asm_symbol& other = *right.value.add_symbol;
  lhs.op = op;
  lhs.op_symbol = &other;
  if (op == EXPR_ADD)
    lhs.add_number = wrapping_add(lhs.add_number, right.value.add_number);
  if (op != EXPR_SUBTRACT)
    return;

  // The offsets are subtracted apart from the symbols: (a + 7) - (b + 2) is a - b with 5 added. If
  // a lies 8 bytes after b, the constant is 13.
  lhs.add_number = wrapping_subtract(lhs.add_number, right.value.add_number);
  // A difference inside one section is a plain number even while the distance is still open, so
  // the term already counts as absolute.
  const bool same_section =
      minuend.section == other.section && symbols_.is_ordinary(*minuend.section);
  if (same_section || &minuend == &other)
    left.section = right.section = &absolute_section();
  if (const std::optional<int64_t> distance = known_distance(other, minuend)) {
    lhs = expression::constant(wrapping_add(lhs.add_number, *distance));
    lhs.is_unsigned = lhs.add_number >= 0;
  }
}

std::optional<int64_t> expression_parser::known_distance(asm_symbol& from, asm_symbol& to) {
  // Holds for an undefined symbol too, so this test precedes the ones on sections.
  if (&from == &to)
    return 0;
  const bool are_labels = from.is_constant() && to.is_constant() && !from.is_common();
  if (!are_labels || from.section != to.section || !symbols_.is_ordinary(*from.section))
    return std::nullopt;
  const std::optional<int64_t> between = frag_offset_fixed_p(*from.fragment, *to.fragment);
  if (!between)
    return std::nullopt;
  // With the fragment of `to` starting 16 after that of `from`, and values of 2 and 10, this is -8
  // and the distance is 8.
  const uint64_t within = symbols_.get_value(to) - symbols_.get_value(from);
  return wrapping_add(*between, static_cast<int64_t>(within));
}

void expression_parser::fold_constants(expression& left, expr_op op, const expression& right) {
  constexpr int64_t largest_shift = 63;
  const int64_t number = right.add_number;
  if (number == 0 && (op == EXPR_DIVIDE || op == EXPR_MODULUS))
    diag_.warn("division by zero");
  // C++ leaves shifts by a negative count or by 64 and more undefined, so these return early with
  // 0.
  if ((op == EXPR_LSHIFT || op == EXPR_RSHIFT) && (number < 0 || number > largest_shift)) {
    diag_.value_out_of_range(severity::warning, tr("shift count"), number, 0, largest_shift);
    left.add_number = 0;
    return;
  }
  // Decided first, because it looks at the left number that the next statement replaces.
  if (gives_signed_result(left, op, right))
    left.is_unsigned = false;
  left.add_number = apply_binary(op, left.add_number, number, right_shift::logical);
}

void expression_parser::combine_sections(term& left, expr_op op, section_record& right) {
  if (left.section == &right)
    return;
  const bool right_is_ordinary = symbols_.is_ordinary(right);
  // A left section that is not ordinary gives way to the right one, except that an undefined left
  // stays unless the right is ordinary.
  if (!symbols_.is_ordinary(*left.section)) {
    if (left.section != &undefined_section() || right_is_ordinary)
      left.section = &right;
  } else if (right_is_ordinary && op != EXPR_SUBTRACT) {
    diag_.bad("operation combines symbols in different segments");
  }
}

}  // namespace marlkit::qs
