/*
 * Walks a statement's tokens down the tree of forms and, at the node where the text ends, has the
 * encoder take the first form whose operands suit it. read_mnemonic must have succeeded before
 * rx_parse, which starts from the word it stored. Token values are kept by position, and that is
 * how a form finds its operands.
 */
#include "assembler/config/rx/instruction_parser.h"

#include <string>
#include <vector>

#include "support/ascii.h"

namespace marlkit::qs {
namespace {

// A longer list would not help.
constexpr size_t max_listed_tokens = 4;

}  // namespace

instruction_parser::instruction_parser(line_cursor& cursor, expression_parser& expressions,
                                       const options& settings, diagnostics& diag)
    : diag_(diag),
      scanner_(cursor, expressions, forms_.words(), diag),
      encoder_(scanner_, expressions, settings, diag) {
  // Slot 0 belongs to the mnemonic, which needs no expression. An operand that was left out points
  // there and so reads as zero.
  tokens_[form_match::left_out] = expression::constant(0);
}

bool instruction_parser::read_mnemonic(std::string_view statement) {
  first_word_ = scanner_.start(statement);
  return first_word_ && first_word_->kind == token_kind::mnemonic;
}

void instruction_parser::report_unknown_opcode(std::string_view statement) {
  if (first_word_)
    report_syntax_error(token_name(first_word_->kind), {});
  else
    diag_.bad("Unknown opcode: %s", statement);
}

const rx_insn_image* instruction_parser::rx_parse() {
  // Planting a mnemonic may move the nodes, so this happens once, before any reference to a node
  // is held.
  const form_node* state = &forms_.node(forms_.root_of(*first_word_));
  if (!forms_.has_forms(*first_word_)) {
    report_syntax_error(upper_case(forms_.name_of(*first_word_)), {});
    return nullptr;
  }

  // The count stays within `tokens_`, because a token is followed only while some form continues
  // with it.
  for (size_t count = 1;; ++count) {
    // A flag's letter may also be a symbol's name, so it is read as a flag only where a form
    // expects one.
    const auto letters = state->accepts(token_kind::flag) ? rx_scanner::flag_letters::flags
                                                          : rx_scanner::flag_letters::symbols;
    const token_kind token = scanner_.next(tokens_[count], letters);
    if (!state->accepts(token)) {
      report_unexpected(token, *state);
      return nullptr;
    }
    if (token == token_kind::end)
      break;
    state = &forms_.node(state->after(token));
  }

  // For "mov #imm, Rd", 5 takes the four-bit form, 200 the unsigned byte and 1000 the general one.
  for (const form_match& match : state->matches) {
    const matched_operands operands{match, tokens_, first_word_->value};
    if (operands.suit_form())
      return &encoder_.encode(operands);
  }
  diag_.abort();  // The last of the forms that are written alike has no guard.
}

void instruction_parser::report_unexpected(token_kind found, const form_node& state) {
  std::vector<std::string_view> expected;
  for (size_t index = 0; index < operand_token_kinds; ++index) {
    if (const auto kind = static_cast<token_kind>(index); state.accepts(kind))
      expected.push_back(token_name(kind));
  }
  if (found == token_kind::other_character)
    report_syntax_error(format("'%c'", scanner_.first_character_of_token()), expected);
  else
    report_syntax_error(token_name(found), expected);
}

void instruction_parser::report_syntax_error(std::string_view found,
                                             std::span<const std::string_view> expected) {
  std::string message = format(tr("syntax error, unexpected %s"), found);
  if (expected.size() <= max_listed_tokens) {
    for (size_t index = 0; index < expected.size(); ++index)
      format_to(message, tr(index == 0 ? ", expecting %s" : " or %s"), expected[index]);
  }
  scanner_.rx_error(message);
}

}  // namespace marlkit::qs
