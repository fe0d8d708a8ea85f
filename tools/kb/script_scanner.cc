/*
 * Splits a script into tokens, reading characters one by one with a single character of lookahead.
 * Blanks, comments and joined lines are dealt with inside next_token(), so the parser sees only
 * words, punctuation and newlines.
 */
#include "tools/kb/script_scanner.h"

#include <string_view>
#include <utility>

#include "support/ascii.h"

namespace marlkit::kb {
namespace {

// Also written in lower case.
constexpr std::pair<std::string_view, token_kind> keywords[] = {
    {"ADDLIB", token_kind::ADDLIB},   {"ADDMOD", token_kind::ADDMOD},
    {"CLEAR", token_kind::CLEAR},     {"CREATE", token_kind::CREATE},
    {"DELETE", token_kind::DELETE},   {"DIRECTORY", token_kind::DIRECTORY},
    {"END", token_kind::END},         {"EXTRACT", token_kind::EXTRACT},
    {"FULLDIR", token_kind::FULLDIR}, {"HELP", token_kind::HELP},
    {"LIST", token_kind::LIST},       {"OPEN", token_kind::OPEN},
    {"REPLACE", token_kind::REPLACE}, {"SAVE", token_kind::SAVE},
    {"VERBOSE", token_kind::VERBOSE},
};

bool is_name_character(int c) {
  return is_alnum(c) || (c != EOF && contains("$-./:\\_", static_cast<char>(c)));
}

}  // namespace

token script_scanner::next_token() {
  for (int c = std::getc(input_); c != EOF; c = std::getc(input_)) {
    if (is_name_character(c))
      return scan_word(static_cast<char>(c));
    switch (c) {
      case '(': return {token_kind::open_paren};
      case ')': return {token_kind::close_paren};
      case ',': return {token_kind::comma};
      case '\n': ++lines_read_; return {token_kind::newline};
      case ' ': break;
      case '*':
      case ';':
        // Stops in front of the newline, which the loop then returns as a token, so a comment
        // after a command still lets its line end.
        while (peek() != '\n' && peek() != EOF)
          std::getc(input_);
        break;
      default:
        // A "+" right before the newline joins the next line to this one. The newline is swallowed
        // but still counted, which keeps line_number() in step with the input.
        if (c == '+' && peek() == '\n') {
          std::getc(input_);
          ++lines_read_;
        } else {
          std::putchar(c);
        }
    }
  }
  return {token_kind::end_of_input};
}

// Pushing EOF back has no effect and returns EOF, so this also works at the end of the input.
int script_scanner::peek() {
  return std::ungetc(std::getc(input_), input_);
}

token script_scanner::scan_word(char first) {
  std::string word(1, first);
  while (is_name_character(peek()))
    word += static_cast<char>(std::getc(input_));
  for (auto [spelling, kind] : keywords) {
    // Only all upper or all lower case counts: "SAVE" and "save" are keywords, "Save" is a file
    // name. A file called "save" can be written as "./save".
    if (word == spelling || word == lower_case(spelling))
      return {kind};
  }
  return {token_kind::file_name, std::move(word)};
}

}  // namespace marlkit::kb
