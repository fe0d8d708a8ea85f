/*
 * Cuts text into names and argument values by moving the front of the view rest_ forward.
 * get_any_string chooses the form of a value from its first characters and the syntax in force,
 * then leaves the reading to the method for that form. No fault is reported here: when a closing
 * quote or bracket is missing, the value runs to the end of the text.
 */
#include "assembler/directives/macro_scanner.h"

#include <algorithm>

#include "support/ascii.h"

namespace marlkit::qs {
namespace {

// Takes the next character literally, inside the quoted text of alternate syntax.
constexpr char literal_mark = '!';

}  // namespace

std::string_view macro_scanner::take(size_t count) {
  // substr() clamps, so a count beyond the end, npos included, takes what is left.
  std::string_view taken = rest_.substr(0, count);
  rest_.remove_prefix(taken.size());
  return taken;
}

bool macro_scanner::accept(char c) {
  if (!rest_.starts_with(c))
    return false;
  take();
  return true;
}

void macro_scanner::skip_white() {
  while (is_blank(peek()))
    take();
}

void macro_scanner::skip_comma() {
  skip_white();
  // At most one comma goes, so `a,,b` keeps an empty argument in the middle.
  accept(',');
  skip_white();
}

std::string_view macro_scanner::get_name() {
  if (!at_name())
    return {};
  size_t length = 1;
  while (syntax_.names.is_part_of_name(peek(length)))
    ++length;
  return take(length);
}

bool macro_scanner::is_separator(char c) const {
  if (c == '<' || c == '>')
    return !syntax_.normal();
  if (c == '\'')
    return syntax_.mri();
  return contains(" \t,\"();", c);
}

bool macro_scanner::at_keyword_argument() const {
  if (!syntax_.normal())
    return false;
  // `x=1` qualifies; `a,x=1` and `x =1` do not, as a separator comes before the `=`.
  auto stop = std::ranges::find_if(rest_, [&](char c) { return c == '=' || is_separator(c); });
  return stop != rest_.end() && *stop == '=';
}

std::string macro_scanner::get_any_string() {
  skip_white();
  // Tested first, because get_plain() would take the quote in H'1F for the start of quoted text.
  if (at_based_number())
    return get_based_number();
  if (syntax_.alternate() && accept('%'))
    return get_evaluated();
  if (at_quote() && syntax_.alternate())
    return '"' + get_quoted_pieces() + '"';
  if (at_quote() || at_angle_bracket())
    return get_quoted_pieces();
  return get_plain();
}

// As in H'1F.
bool macro_scanner::at_based_number() const {
  return rest_.size() > 2 && peek(1) == '\'' && contains("bdhq", to_lower(peek()));
}

std::string macro_scanner::get_based_number() {
  // Starts past the letter and the quote, since the quote is itself a separator in MRI syntax.
  size_t length = 2;
  while (length < rest_.size() && !is_separator(rest_[length]))
    ++length;
  return std::string(take(length));
}

std::string macro_scanner::get_evaluated() {
  evaluated_text result = syntax_.macro_expr(rest_);
  take(result.length);
  return std::to_string(result.value);
}

std::string macro_scanner::get_quoted_pieces() {
  std::string value;
  while (at_quote() || at_angle_bracket()) {
    if (at_quote())
      append_quoted(value);
    else
      append_bracketed(value);
  }
  return value;
}

void macro_scanner::append_bracketed(std::string& value) {
  take();
  for (size_t depth = 1; !at_end();) {
    // `<a<b>c>` gives a<b>c, and `<a!>b>` gives a>b because a marked bracket is not counted.
    if (!accept(literal_mark)) {
      if (peek() == '<')
        ++depth;
      else if (peek() == '>' && --depth == 0)
        break;
    }
    value += take();
  }
  take();
}

void macro_scanner::append_quoted(std::string& value) {
  char quote = take().front();
  bool escaped = false;
  while (!at_end()) {
    bool is_literal = syntax_.alternate() && accept(literal_mark);
    // A doubled quote stands for one.
    if (!is_literal && !escaped && accept(quote) && peek() != quote)
      return;
    // A backslash stays in the value and keeps the next quote from closing it: `"a\"b"` gives
    // a\"b. The second of two backslashes escapes nothing.
    escaped = !escaped && peek() == '\\';
    value += take();
  }
}

std::string macro_scanner::get_plain() {
  std::string value;
  std::string closers;  // of the brackets that are open
  while (!at_end() && peek() != ',' && !at_angle_bracket()) {
    char c = peek();
    // Blanks inside brackets belong to the value, so `(a b) c` gives `(a b)`. A comma ends it even
    // there.
    if (is_blank(c) && closers.empty())
      break;
    value += take();
    if (c == '"' || c == '\'') {
      // Copies up to the matching quote, commas and blanks included, or to the end of the text
      // when there is none.
      value += take(rest_.find(c));
      value += take();
    } else if (c == '(' || c == '[') {
      closers += c == '(' ? ')' : ']';
    } else if (closers.ends_with(c)) {
      closers.pop_back();
    }
  }
  return value;
}

}  // namespace marlkit::qs
