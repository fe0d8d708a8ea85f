/*
 * Splits an instruction statement into tokens, the mnemonic first and then the operands. A call of
 * start resets the state, and each call of next skips blanks and returns one token, leaving the
 * value of a word or expression with the caller. How a sign is read depends on the token before it
 * and on whether a bracket is open, so tokens must be taken in order.
 */
#include "assembler/config/rx/scanner.h"

#include "support/ascii.h"

namespace marlkit::qs {

const reserved_word* rx_scanner::start(std::string_view statement) {
  // Scanning goes through cursor_, which must already stand in this same text: rx_error subtracts
  // the two pointers to get a column.
  statement_ = statement;
  last_token_ = token_kind::mnemonic;
  in_brackets_ = false;
  skip_white_space();
  token_start_ = cursor_.position();

  const scanned_word word = word_at_cursor();
  if (!word.meaning || word.meaning->kind == token_kind::flag)
    return nullptr;
  cursor_.seek(word.end);
  return word.meaning;
}

token_kind rx_scanner::next(expression& value, flag_letters letters) {
  skip_white_space();
  // At the end token_start_ stays put, so an error reported then points at the last token.
  if (cursor_.at_limit())
    return token_kind::end;
  token_start_ = cursor_.position();
  return last_token_ = scan(value, letters);
}

void rx_scanner::skip_white_space() {
  while (is_space(cursor_.peek()))
    cursor_.advance();
}

// A word that goes on with "_" or "$" is the beginning of some longer name.
rx_scanner::scanned_word rx_scanner::word_at_cursor() const {
  const char* end = cursor_.position();
  if (!is_alpha(end[0]) && !(end[0] == '.' && is_alpha(end[1])))
    return {nullptr, end};
  word_key key;
  // The first character is added untested because a leading "." would fail is_alnum.
  do
    key.add(*end++);
  while (is_alnum(*end));
  return {*end == '_' || *end == '$' ? nullptr : words_.find(key), end};
}

token_kind rx_scanner::scan(expression& value, flag_letters letters) {
  const auto [word, word_end] = word_at_cursor();
  // A mnemonic's name among the operands is not reserved and can be read as a symbol.
  if (word && word->kind != token_kind::mnemonic &&
      (word->kind != token_kind::flag || letters == flag_letters::flags)) {
    cursor_.seek(word_end);
    value = expression::constant(word->value);
    return word->kind;
  }

  // Signs belong to an expression, except in "[-r1]", "[r1+]" and "r1-r2".
  const char c = cursor_.peek();
  const bool is_punctuation = c == '[' || c == ']' || c == ',' || c == '#';
  // In "#-5" the "#" is a token by itself and "-5" is then one expression.
  if (!is_punctuation && !in_brackets_ && last_token_ != token_kind::reg) {
    read_expression(value);
    return token_kind::expr;
  }
  if (c == '[' || c == ']')
    in_brackets_ = c == '[';
  cursor_.advance();
  return character_token(c);
}

// A size behind the expression, as in "#1:16", is passed over.
void rx_scanner::read_expression(expression& value) {
  expressions_.expr(value);
  if (cursor_.peek() != ':' || !is_digit(cursor_.peek(1)))
    return;
  do
    cursor_.advance();
  while (is_digit(cursor_.peek()));
}

void rx_scanner::rx_error(std::string_view message) {
  diag_.bad("%s", statement_);
  // With the token at "#" in "mov #1" the width is 4, which puts four spaces before the caret.
  diag_.bad("%*s^ %s", static_cast<int>(token_start_ - statement_.data()), "", message);
}

}  // namespace marlkit::qs
