// Takes apart the text of macro definitions, calls and bodies, in whichever of the three syntaxes
// (normal, alternate, MRI) is in force.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "assembler/input/line_cursor.h"
#include "assembler/options.h"

namespace marlkit::qs {

struct evaluated_text {
  int64_t value = 0;
  size_t length = 0;  // of the expression
};

struct macro_syntax {
  const options& settings;
  const line_cursor& names;  // only asked which characters make up names
  // Evaluates the expression that a text begins with, for the "%" of alternate syntax.
  std::function<evaluated_text(std::string_view)> macro_expr;

  bool alternate() const { return settings.flag_macro_alternate; }
  bool mri() const { return settings.flag_mri; }
  bool normal() const { return !alternate() && !mri(); }
};

class macro_scanner {
 public:
  macro_scanner(std::string_view text, const macro_syntax& syntax) : rest_(text), syntax_(syntax) {}

  bool at_end() const { return rest_.empty(); }
  std::string_view rest() const { return rest_; }
  void resume_at(std::string_view rest) { rest_ = rest; }

  // NUL beyond the end.
  char peek(size_t ahead = 0) const { return ahead < rest_.size() ? rest_[ahead] : '\0'; }
  std::string_view take(size_t count = 1);
  bool accept(char c);

  void skip_white();
  // At most one comma, with the blanks around it.
  void skip_comma();

  bool at_name() const { return syntax_.names.is_name_beginner(peek()); }
  // Empty when no name begins here.
  std::string_view get_name();

  // Whether the argument here has the form NAME=VALUE.
  bool at_keyword_argument() const;

  // One argument or default value, without the quotes or brackets that only served to group it.
  std::string get_any_string();

 private:
  bool is_separator(char c) const;
  bool at_based_number() const;
  bool at_angle_bracket() const { return peek() == '<' && !syntax_.normal(); }
  bool at_quote() const { return peek() == '"' || (peek() == '\'' && syntax_.alternate()); }

  std::string get_based_number();
  std::string get_evaluated();
  std::string get_quoted_pieces();
  void append_bracketed(std::string& value);
  void append_quoted(std::string& value);
  std::string get_plain();

  std::string_view rest_;
  const macro_syntax& syntax_;
};

}  // namespace marlkit::qs
