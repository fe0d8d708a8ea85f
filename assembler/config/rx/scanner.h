// Splits one instruction statement into tokens, and reports faults with a caret under the last.
#pragma once

#include <string_view>

#include "assembler/config/rx/tokens.h"
#include "assembler/diagnostics.h"
#include "assembler/expr/expression_parser.h"
#include "assembler/input/line_cursor.h"

namespace marlkit::qs {

class rx_scanner {
 public:
  rx_scanner(line_cursor& cursor, expression_parser& expressions, const token_table& words,
             diagnostics& diag)
      : cursor_(cursor), expressions_(expressions), words_(words), diag_(diag) {}

  // The cursor must be on `statement`. Gives the meaning of its first word, if it has one.
  const reserved_word* start(std::string_view statement);

  // A flag's letter is a symbol's name wherever no flag is wanted.
  enum class flag_letters : uint8_t { symbols, flags };

  // The number of a register or flag comes as a constant.
  token_kind next(expression& value, flag_letters letters);

  char first_character_of_token() const { return *token_start_; }

  // `message` is translated already.
  void rx_error(std::string_view message);

 private:
  struct scanned_word {
    const reserved_word* meaning;  // null for any other word, and for no word at all
    const char* end;
  };

  void skip_white_space();
  scanned_word word_at_cursor() const;
  token_kind scan(expression& value, flag_letters letters);
  void read_expression(expression& value);

  line_cursor& cursor_;
  expression_parser& expressions_;
  const token_table& words_;
  diagnostics& diag_;

  std::string_view statement_;
  const char* token_start_ = nullptr;
  token_kind last_token_ = token_kind::end;
  bool in_brackets_ = false;
};

}  // namespace marlkit::qs
