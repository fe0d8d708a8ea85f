// Reads expressions at the cursor, folding what is known already. Faults are reported and give a
// usable value. Afterwards the cursor is on the first character that is not part of the expression.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "assembler/diagnostics.h"
#include "assembler/expr/expression.h"
#include "assembler/expr/flonum.h"
#include "assembler/expr/frag.h"
#include "assembler/expr/symbol_table.h"
#include "assembler/input/line_cursor.h"

namespace marlkit::qs {

enum parse_mode : uint8_t {
  PARSE_EVALUATE,  // as normal, and the result goes through resolve_expression
  PARSE_NORMAL,    // absolute and register symbols are replaced by their values
  PARSE_DEFERRED,  // names stay symbols
};

// An integer of more than 64 bits.
struct bignum {
  std::array<littlenum, 26> digits{};  // least significant first; the expression has the count
  bool negative = false;               // the digits are two's complement: widen them with ones
};

class expression_parser;

// Lets the back end read operands of its own.
class operand_hook {
 public:
  // Leaves `result` absent, and the cursor alone, when it does not know the text at the cursor.
  virtual void md_operand(expression_parser& parser, line_cursor& cursor, expression& result) = 0;

 protected:
  ~operand_hook() = default;
};

class expression_parser {
 public:
  expression_parser(line_cursor& cursor, symbol_table& symbols, const current_location& here,
                    diagnostics& diag)
      : cursor_(cursor), symbols_(symbols), here_(here), diag_(diag) {}

  // The values behind the last big expressions, until the next such literal is read.
  bignum generic_bignum;
  flonum generic_floating_point_number;

  void set_operand_hook(operand_hook* hook) { hook_ = hook; }

  // Returns the section that the value lies in.
  section_record& expr(expression& result, parse_mode mode = PARSE_NORMAL);

  // Anything but a constant is reported, unless it is absent, and gives 0.
  int64_t get_absolute_expr(expression& result);
  int64_t get_absolute_expression();

  // One operand, without binary operators.
  uint32_t get_single_number();

  // Symbols for the current location and for a number.
  asm_symbol& expr_build_dot();
  asm_symbol& expr_build_uconstant(uint64_t value);

 private:
  // An operand or a finished subexpression.
  struct term {
    expression value;
    section_record* section = nullptr;
  };

  term binary(unsigned rank, parse_mode mode);
  void combine(term& left, expr_op op, term& right);
  void combine_symbols(term& left, expr_op op, term& right);
  std::optional<int64_t> known_distance(asm_symbol& from, asm_symbol& to);
  void fold_constants(expression& left, expr_op op, const expression& right);
  void combine_sections(term& left, expr_op op, section_record& right);

  term operand(parse_mode mode);
  term parenthesised(char closer, parse_mode mode);
  term nested_too_deeply();
  expression primary(parse_mode mode);
  expression unary(char op, parse_mode mode);
  void apply_to_bignum(char op, expression& value);
  expression dotted(parse_mode mode);
  expression section_bound(std::string_view prefix);
  expression named(parse_mode mode);
  expression location_counter();
  expression unknown_operand();

  expression zero_prefixed();
  expression suffixed_number();
  expression integer(unsigned radix, char suffix);
  expression long_integer(std::string_view digits, unsigned radix);
  expression grouped_hexadecimal();
  expression from_littlenums(size_t count);
  expression label_reference(uint64_t number);
  expression backward_reference(uint64_t number);
  expression floating(int64_t marker);

  line_cursor& cursor_;
  symbol_table& symbols_;
  const current_location& here_;
  diagnostics& diag_;
  operand_hook* hook_ = nullptr;
  int depth_ = 0;
  bool abandoned_ = false;  // nested too deeply: the levels that unwind have nothing to add
};

}  // namespace marlkit::qs
