#include "assembler/config/rx/anonymous_labels.h"

#include <array>

#include "assembler/input/line_cursor.h"
#include "support/ascii.h"

namespace marlkit::qs {
namespace {

// The characters that a scan for the end of a line looks at, and the one that may begin a label.
constexpr std::array<bool, 256> stops =
    byte_table([](char c) { return ends_line_or_quotes(c) || c == '?'; });

// The first character at or after `at` that the scan has to look at, or the end of the text.
size_t next_stop(std::string_view text, size_t at) {
  while (at < text.size() && !stops[static_cast<unsigned char>(text[at])])
    ++at;
  return at;
}

// The character at `at`, or NUL past the end, as in the terminated text that the reader holds.
char char_at(std::string_view text, size_t at) {
  return at < text.size() ? text[at] : '\0';
}

bool ends_statement_at(std::string_view text, size_t at) {
  const char pair[] = {char_at(text, at), char_at(text, at + 1)};
  return ends_statement(pair);
}

void respell_question_mark(std::string_view text, size_t at, std::vector<respelled_char>& out) {
  char after = char_at(text, at + 1);
  if (after != '+' && after != '-' && after != ':')
    return;
  if (after != ':')
    out.push_back({.offset = at + 1, .now = after == '+' ? 'f' : 'b'});
  out.push_back({.offset = at, .now = '1'});
}

}  // namespace

void respell_anonymous_labels(std::string_view text, std::vector<respelled_char>& out) {
  // The scan stops at the end of the line, so a line without a question mark, as most are, has
  // nothing to respell; two searches of its bytes tell so faster than the scan.
  if (text.substr(0, text.find('\n')).find('?') == std::string_view::npos)
    return;
  bool in_double_quotes = false;
  bool in_single_quotes = false;
  for (size_t at = 0;; ++at) {
    at = next_stop(text, at);
    char c = char_at(text, at);
    bool quoted = in_double_quotes || in_single_quotes;
    if (c == '\n' || c == '\0' || (!in_double_quotes && ends_statement_at(text, at)))
      return;
    if (c == '\\' && in_double_quotes &&
        (char_at(text, at + 1) == '"' || char_at(text, at + 1) == '\\'))
      ++at;  // An escaped quote does not end the string.
    else if (c == '"')
      in_double_quotes = !in_double_quotes;
    else if (c == '\'')
      in_single_quotes = !in_single_quotes;
    else if (c == '?' && !quoted)
      respell_question_mark(text, at, out);
  }
}

}  // namespace marlkit::qs
