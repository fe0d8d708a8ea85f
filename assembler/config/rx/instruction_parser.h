// Matches an instruction statement against the forms of its mnemonic and has it encoded.
#pragma once

#include <array>
#include <string_view>

#include "assembler/config/rx/encoder.h"
#include "assembler/config/rx/form_index.h"
#include "assembler/config/rx/insn_image.h"
#include "assembler/config/rx/scanner.h"

namespace marlkit::qs {

class instruction_parser {
 public:
  instruction_parser(line_cursor& cursor, expression_parser& expressions, const options& settings,
                     diagnostics& diag);

  // Takes the first word of the statement, which the cursor covers. False if it is no mnemonic.
  [[nodiscard]] bool read_mnemonic(std::string_view statement);
  // For when there was none.
  void report_unknown_opcode(std::string_view statement);

  // Takes the operands. Null, after a report, when they fit no form.
  const rx_insn_image* rx_parse();

 private:
  void report_unexpected(token_kind found, const form_node& state);
  void report_syntax_error(std::string_view found, std::span<const std::string_view> expected);

  diagnostics& diag_;
  form_index forms_;
  rx_scanner scanner_;
  rx_encoder encoder_;
  const reserved_word* first_word_ = nullptr;
  std::array<expression, form_index::max_tokens> tokens_;
};

}  // namespace marlkit::qs
