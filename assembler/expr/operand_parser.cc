// Operands: names, the location counter, parentheses and the unary operators.
#include <span>

#include "assembler/expr/arithmetic.h"
#include "assembler/expr/expression_parser.h"
#include "support/ascii.h"
#include "support/depth_guard.h"
#include "support/format.h"

namespace marlkit::qs {
namespace {

// Parentheses, brackets and unary signs all recurse through operand(), so this bounds the stack
// that one expression can take.
constexpr int max_nesting = 1000;

}  // namespace

expression_parser::term expression_parser::operand(parse_mode mode) {
  const depth_guard nesting(depth_, max_nesting);
  if (nesting.too_deep())
    return nested_too_deeply();

  cursor_.skip_blank();
  if (cursor_.accept('('))
    return parenthesised(')', mode);
  if (cursor_.accept('['))
    return parenthesised(']', mode);

  // The absolute section stands for constants, big numbers and the nodes that unary() builds; only
  // a plain symbol or a register replaces it below.
  term result{primary(mode), &absolute_section()};
  cursor_.skip_blank();
  expression& value = result.value;
  if (value.add_symbol) {
    value.add_symbol->mark_used();
    value.add_symbol = symbols_.clone_if_forward_ref(value.add_symbol);
    value.op_symbol = symbols_.clone_if_forward_ref(value.op_symbol);
  }
  // Read after the cloning above, so that the section is that of the symbol the value now refers
  // to.
  if (value.op == EXPR_SYMBOL)
    result.section = value.add_symbol->section;
  else if (value.op == EXPR_REGISTER)
    result.section = &symbols_.reg_section;
  return result;
}

expression_parser::term expression_parser::parenthesised(char closer, parse_mode mode) {
  const term inside = binary(0, mode);
  // Once the expression is abandoned the cursor is at the end of the statement, and every
  // enclosing parenthesis would miss its closer too; the flag keeps that to one message.
  if (!cursor_.accept(closer) && !abandoned_)
    diag_.bad("missing '%c'", closer);
  cursor_.skip_blank();
  return inside;
}

expression_parser::term expression_parser::nested_too_deeply() {
  diag_.bad("bad expression");
  cursor_.skip_to_end_of_statement();
  abandoned_ = true;
  return {expression::constant(0), &absolute_section()};
}

expression expression_parser::primary(parse_mode mode) {
  const char c = cursor_.peek();
  if (c == '-' || c == '+' || c == '~') {
    cursor_.advance();
    return unary(c, mode);
  }

  expression value;
  if (is_digit(c))
    value = c == '0' ? zero_prefixed() : suffixed_number();
  else if (c == '.')
    value = dotted(mode);
  else if (cursor_.is_name_beginner(c) || c == generated_name_mark)
    value = named(mode);
  else if (cursor_.accept('\''))
    value = expression::constant(static_cast<signed char>(cursor_.next()));
  else if (c == ',' || is_end_of_line(c))
    value.op = EXPR_ABSENT;
  else
    return unknown_operand();
  // Set here for the plain operands only: unary() has returned before this, which preserves the
  // signedness that a minus gives.
  value.is_unsigned = true;
  return value;
}

// Takes a single operand, so a sign binds tighter than any binary operator. Constants and big
// numbers are folded at once; what depends on a symbol becomes a node for later.
expression expression_parser::unary(char op, parse_mode mode) {
  expression value = operand(mode).value;
  if (value.op == EXPR_ABSENT || value.op == EXPR_ILLEGAL) {
    diag_.warn("Unary operator %c ignored because bad operand follows", op);
    return value;
  }
  if (op == '+')
    return value;

  const expr_op operation = op == '-' ? EXPR_UMINUS : EXPR_BIT_NOT;
  if (value.is_constant()) {
    value.add_number = apply_unary(operation, value.add_number);
  } else if (value.is_bignum()) {
    apply_to_bignum(op, value);
  } else if (value.is_float() && op == '-') {
    generic_floating_point_number.negate();
  } else {
    // The whole operand, addend included, moves into a symbol of its own before the fields are
    // overwritten: -(x+3) becomes the negation of a symbol that stands for x+3, with an addend of
    // 0.
    value.add_symbol = &symbols_.make_expr_symbol(value);
    value.op_symbol = nullptr;
    value.add_number = 0;
    value.op = operation;
  }
  if (op == '-')
    value.is_unsigned = false;
  return value;
}

// Negates in two's complement, as inversion plus a carry of 1, or only inverts for "~". The lowest
// add_number digits take part: 2^64, held as 0, 0, 0, 0, 1 from the lowest digit up, becomes 0, 0,
// 0, 0, 0xffff.
void expression_parser::apply_to_bignum(char op, expression& value) {
  uint32_t carry = op == '-' ? 1 : 0;
  for (littlenum& digit : std::span(generic_bignum.digits).first(value.add_number)) {
    // The cast drops the high bits that promotion to int sets in the inverted digit; they would
    // spoil the carry.
    carry += static_cast<littlenum>(~digit);
    digit = static_cast<littlenum>(carry);
    carry >>= littlenum_bits;
  }
  if (op == '-')
    generic_bignum.negative = !generic_bignum.negative;
}

expression expression_parser::dotted(parse_mode mode) {
  if (!cursor_.is_part_of_name(cursor_.peek(1))) {
    cursor_.advance();
    return location_counter();
  }
  if (to_lower(cursor_.peek(1)) == 's') {
    // The prefix must be followed by something outside a name, so ".sizeof.foo" stays an ordinary
    // name. The spelling passed on is the lower-case one from this list, whatever the source used.
    for (std::string_view prefix : {".startof.", ".sizeof."}) {
      if (starts_with_ignoring_case(cursor_.rest(), prefix) &&
          !cursor_.is_part_of_name(cursor_.peek(prefix.size())))
        return section_bound(prefix);
    }
  }
  return named(mode);
}

// ".startof.(NAME)" and ".sizeof.(NAME)" are undefined symbols that the linker supplies.
expression expression_parser::section_bound(std::string_view prefix) {
  cursor_.advance(prefix.size());
  cursor_.skip_blank();
  expression value = expression::constant(0);
  if (cursor_.accept('(')) {
    cursor_.skip_blank();
    value = expression::symbol(symbols_.make(concat({prefix, cursor_.read_name()})));
    cursor_.skip_blank();
    if (cursor_.accept(')'))
      return value;
  }
  diag_.bad("syntax error in .startof. or .sizeof.");
  return value;
}

expression expression_parser::named(parse_mode mode) {
  asm_symbol& symbol = symbols_.find_or_make(cursor_.read_name());
  const bool is_register = symbol.section == &symbols_.reg_section;
  // An absolute symbol is replaced by the value it has now, so a later change to it does not reach
  // this expression; deferred parsing keeps the symbol instead.
  if (mode == PARSE_DEFERRED || !(symbol.is_absolute() || is_register))
    return expression::symbol(symbol);
  return {.add_number = static_cast<int64_t>(symbols_.get_value(symbol)),
          .op = is_register ? EXPR_REGISTER : EXPR_CONSTANT};
}

expression expression_parser::location_counter() {
  if (here_.in_absolute_section())
    return expression::constant(static_cast<int64_t>(here_.abs_section_offset));
  // Addresses are unknown until relaxation, so the place is held as a symbol, not a number.
  return expression::symbol(symbols_.temp_new_now());
}

expression expression_parser::unknown_operand() {
  expression value{.op = EXPR_ABSENT, .is_unsigned = true};
  if (hook_)
    hook_->md_operand(*this, cursor_, value);
  if (value.op == EXPR_ABSENT) {
    // Stepping over the character lets the caller get past it, but the end of the statement must
    // stay for whoever reads on.
    if (!cursor_.at_end_of_statement())
      cursor_.advance();
    diag_.bad("bad expression");
    // No longer absent, so that a unary operator in front does not add its own warning.
    value.op = EXPR_CONSTANT;
  }
  return value;
}

}  // namespace marlkit::qs
