/*
 * Classifies the characters of names, finds where statements end and reads quoted strings, all at
 * one shared position. The scans for an end have no bounds check: they rely on the NUL at the
 * limit, which counts as an end of statement. The string readers consume as they go, whereas
 * find_end_of_line leaves the position to its caller.
 */
#include "assembler/input/line_cursor.h"

#include "support/ascii.h"

namespace marlkit::qs {
namespace {

// What find_end_of_line asks of each character, by one read.
constexpr std::array<bool, 256> ends_or_quotes = byte_table(ends_line_or_quotes);

}  // namespace

line_cursor::line_cursor(diagnostics& diag, source_tracker& tracker)
    : diag_(diag), tracker_(tracker) {
  for (size_t code = 0; code < lex_type_.size(); ++code) {
    auto c = static_cast<char>(code);
    bool beyond_ascii = code > 0x7f;
    if (is_alpha(c) || c == '$' || c == '.' || c == '_' || beyond_ascii)
      allow_in_names(c);
    else if (is_digit(c))
      lex_type_[code] = continues_name;
  }
  // Carries neither name class, so read_name takes the mark anywhere in a name while
  // is_name_beginner and is_part_of_name refuse it.
  lex_type_[generated_name_mark] = generated_mark;
}

void line_cursor::allow_in_names(char c) {
  lex_type_[static_cast<unsigned char>(c)] = begins_name | continues_name;
}

const char* line_cursor::find_end_of_line(quoting quotes) const {
  char open_quote = 0;
  bool escaped = false;
  const char* at = position_;
  for (;; ++at) {
    while (!escaped && !ends_or_quotes[static_cast<unsigned char>(*at)])
      ++at;
    // Tested before the escape, so a backslash hides a quote but not a newline, nor a separator
    // outside quotes.
    if (*at == '\n' || *at == '\0')
      break;
    if (open_quote == 0 && ends_statement(at))
      break;
    if (escaped)
      escaped = false;
    else if (*at == '\\')
      escaped = true;
    else if (open_quote != 0)
      open_quote = *at == open_quote ? '\0' : open_quote;
    else if (*at == '"' || (*at == '\'' && quotes == quoting::mri))
      open_quote = *at;
  }
  if (open_quote != 0)
    diag_.warn("missing closing `%c'", open_quote);
  if (escaped)
    diag_.warn("stray `\\'");
  return at;
}

void line_cursor::skip_to_end_of_statement() {
  while (!at_end_of_statement())
    ++position_;
}

void line_cursor::ignore_rest_of_line() {
  skip_to_end_of_statement();
  // At the limit this takes nothing, so the cursor cannot pass the NUL.
  next();
}

void line_cursor::demand_empty_rest_of_line() {
  if (!is_it_end_of_statement()) {
    char junk = peek();
    if (is_print(junk))
      diag_.bad("junk at end of line, first unrecognized character is `%c'", junk);
    else
      diag_.bad("junk at end of line, first unrecognized character valued 0x%x",
                static_cast<unsigned>(static_cast<unsigned char>(junk)));
  }
  ignore_rest_of_line();
}

std::optional<char> line_cursor::next_char_of_string() {
  if (at_limit())
    return std::nullopt;
  char c = next();
  switch (c) {
    case '"': return std::nullopt;
    case '\n': return newline_in_string();
    case '\\': return read_escape();
    default: return c;
  }
}

std::optional<char> line_cursor::read_escape() {
  if (at_limit())
    return std::nullopt;
  // Only the low eight bits survive the casts: "\101" gives 65, "\18" gives 1 * 8 + 8 = 16, and
  // "\x141" gives 0x41. An "x" without digits gives 0.
  unsigned code = 0;
  if (is_digit(peek())) {
    // Octal, except that 8 and 9 are let through at their face value.
    for (int digits = 0; digits < 3 && is_digit(peek()); ++digits)
      code = code * 8 + static_cast<unsigned>(next() - '0');
    return static_cast<char>(code);
  }
  char c = next();
  switch (c) {
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    case 'x':
    case 'X':
      while (is_hex_digit(peek()))
        code = code * 16 + hex_value(next());
      return static_cast<char>(code);
    case '\n': return newline_in_string();
    default: return c;
  }
}

char line_cursor::newline_in_string() {
  diag_.warn("unterminated string; newline inserted");
  // The string swallows this newline, so it will not be seen as the end of a statement and has to
  // be counted here.
  tracker_.bump_line_counters();
  return '\n';
}

// On failure the statement is already skipped; a caller that skipped again would lose the next
// one.
std::optional<std::string> line_cursor::demand_copy_string() {
  skip_blank();
  if (!accept('"')) {
    diag_.bad("missing string");
    ignore_rest_of_line();
    return std::nullopt;
  }
  std::string text;
  // Tests for presence, not value, so a "\0" is stored and the string goes on.
  while (std::optional<char> c = next_char_of_string())
    text += *c;
  return text;
}

std::optional<std::string> line_cursor::demand_copy_C_string() {
  std::optional<std::string> text = demand_copy_string();
  if (text && text->find('\0') != std::string::npos) {
    diag_.bad("this string may not contain '\\0'");
    ignore_rest_of_line();
    return std::nullopt;
  }
  return text;
}

}  // namespace marlkit::qs
