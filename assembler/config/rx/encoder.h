// Turns a statement that has been matched into an instruction image, by the steps of its form.
// After a fault the instruction is still encoded as far as it can be.
#pragma once

#include <cstdint>
#include <span>

#include "assembler/config/rx/form_index.h"
#include "assembler/config/rx/insn_image.h"
#include "assembler/config/rx/scanner.h"
#include "assembler/diagnostics.h"
#include "assembler/expr/expression_parser.h"
#include "assembler/options.h"

namespace marlkit::qs {

// The values of a statement's tokens, seen as the operands of one form.
struct matched_operands {
  const form_match& match;
  std::span<const expression> tokens;  // the first is the constant 0, for what was left out
  uint16_t condition;

  const expression& operator[](form_value role) const {
    return tokens[match.token_of[static_cast<size_t>(role)]];
  }
  int64_t number(form_value role) const { return (*this)[role].add_number; }

  // Whether they pass the form's guard.
  bool suit_form() const;
};

class rx_encoder {
 public:
  rx_encoder(rx_scanner& scanner, const expression_parser& expressions, const options& settings,
             diagnostics& diag)
      : scanner_(scanner), expressions_(expressions), options_(settings), diag_(diag) {}

  // The image lasts until the next call.
  const rx_insn_image& encode(const matched_operands& operands);

 private:
  enum class operand_kind : uint8_t { signed_value, unsigned_value, negated, pc_relative };

  void run(const encoding_step& step, const matched_operands& operands);
  void check(const encoding_step& step, const matched_operands& operands);
  int64_t field_value(form_value source, const matched_operands& operands);

  void rx_field(int64_t value, unsigned position, unsigned width);
  void rx_op(const expression& value, unsigned size, operand_kind kind);
  void rx_fixup(const expression& value, unsigned size, operand_kind kind);
  int64_t bits_of_big(const expression& value, unsigned size);

  void displacement(const expression& value, unsigned position, unsigned scale);
  int64_t constant_displacement(int64_t distance, unsigned scale);
  void short_displacement(step_kind layout, int64_t units);
  void immediate(const expression& value, const encoding_step& step);
  void symbolic_immediate(const expression& value, const encoding_step& step);
  void rtsd_immediate(const expression& value);
  void rounding_shift(const expression& value, unsigned position);

  void rx_error(const char* message) { scanner_.rx_error(tr(message)); }

  rx_scanner& scanner_;
  const expression_parser& expressions_;
  const options& options_;
  diagnostics& diag_;
  rx_insn_image image_;
};

}  // namespace marlkit::qs
