/*
 * Edits a statement in place, two characters for two, in one scan that hops between special
 * characters, so positions behind a rewritten label stay valid.
 */
#include "assembler/input/anonymous_labels.h"

#include <cstring>

#include "assembler/input/line_cursor.h"

namespace marlkit::qs {
namespace {

void rewrite_question_mark(char* at) {
  if (at[1] == '+')
    at[1] = 'f';
  else if (at[1] == '-')
    at[1] = 'b';
  else if (at[1] != ':')
    return;
  at[0] = '1';
}

}  // namespace

void rx_start_line(char* text) {
  bool in_double_quotes = false;
  bool in_single_quotes = false;
  for (char* at = text;; ++at) {
    at += std::strcspn(at, "?\"'\\!\n");
    bool quoted = in_double_quotes || in_single_quotes;
    // A newline or NUL ends the scan even inside quotes; "!" does so unless a double quote is open
    // or "=" follows it.
    if (*at == '\n' || *at == '\0' || (!in_double_quotes && ends_statement(at)))
      return;
    if (*at == '\\' && in_double_quotes && (at[1] == '"' || at[1] == '\\'))
      ++at;  // An escaped quote does not end the string.
    else if (*at == '"')
      in_double_quotes = !in_double_quotes;
    else if (*at == '\'')
      in_single_quotes = !in_single_quotes;
    else if (*at == '?' && !quoted)
      rewrite_question_mark(at);
  }
}

}  // namespace marlkit::qs
