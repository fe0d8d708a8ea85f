// The reading position in the source text, shared by the statement reader, the directive handlers
// and the expression and instruction parsers, with the lexical rules that they have in common.
// The text belongs to the input stack, and always has a NUL at its limit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "assembler/diagnostics.h"
#include "assembler/source_tracker.h"

namespace marlkit::qs {

inline constexpr char line_separator_char = '!';
inline constexpr char comment_char = ';';
inline constexpr char line_comment_char = '#';

// Generated labels hold this byte, so that they cannot clash with a written name.
inline constexpr char generated_name_mark = '\x01';

constexpr bool is_end_of_line(char c) {
  return c == '\n' || c == '\0' || c == line_separator_char;
}

// Whether a scan for the end of a line has to look at the character: it may end the line, or open,
// close or escape a quote. Any other one leaves the state of the scan as it was, unless it follows
// a backslash.
constexpr bool ends_line_or_quotes(char c) {
  return is_end_of_line(c) || c == '\\' || c == '"' || c == '\'';
}

// As is_end_of_line, except that the operator "!=" does not end a statement.
constexpr bool ends_statement(const char* at) {
  return is_end_of_line(at[0]) && !(at[0] == line_separator_char && at[1] == '=');
}

// Which quotes hide a statement separator.
enum class quoting : uint8_t { double_quotes, mri };

class line_cursor {
 public:
  line_cursor(diagnostics& diag, source_tracker& tracker);

  // ---- Position

  const char* position() const { return position_; }
  const char* limit() const { return limit_; }
  bool at_limit() const { return position_ >= limit_; }
  void seek(const char* position) { position_ = position; }
  void set_text(const char* position, const char* limit) {
    position_ = position;
    limit_ = limit;
  }

  // Looking ahead is safe as long as no character before that one is a NUL.
  char peek(size_t ahead = 0) const { return position_[ahead]; }
  // Steps over characters that the caller has looked at.
  void advance(size_t count = 1) { position_ += count; }

  // Takes one character, unless the text has ended.
  char next() {
    char c = *position_;
    if (position_ < limit_)
      ++position_;
    return c;
  }

  // Takes the next character if it is `c`.
  bool accept(char c) {
    if (*position_ != c)
      return false;
    ++position_;
    return true;
  }

  // Scrubbed text has at most one blank between tokens.
  void skip_blank() { accept(' '); }
  void skip_blanks_and_tabs() {
    while (*position_ == ' ' || *position_ == '\t')
      ++position_;
  }

  // Everything up to the limit, which may be many lines.
  std::string_view rest() const { return {position_, limit_}; }
  // Everything up to the next newline, which may be many statements.
  std::string_view rest_of_line() const { return rest().substr(0, rest().find('\n')); }

  // ---- Names

  bool is_name_beginner(char c) const { return has_class(c, begins_name); }
  bool is_part_of_name(char c) const { return has_class(c, continues_name); }
  // MRI source may use "?" in names.
  void allow_in_names(char c);

  // The name at the cursor, or an empty one when none begins here. The view is into the input
  // text: it does not outlive the statement.
  std::string_view read_name() {
    const char* start = position_;
    if (has_class(*start, begins_name | generated_mark)) {
      const char* end = start + 1;
      while (has_class(*end, continues_name | generated_mark))
        ++end;
      position_ = end;
    }
    return {start, position_};
  }

  // ---- Ends of statements

  bool at_end_of_statement() const { return ends_statement(position_); }
  // The same after skipping one blank.
  bool is_it_end_of_statement() {
    skip_blank();
    return at_end_of_statement();
  }

  // The first end-of-line character at or after the cursor that lies outside a string.
  const char* find_end_of_line(quoting quotes = quoting::double_quotes) const;

  // Moves to the end of the statement, without regard to strings.
  void skip_to_end_of_statement();
  // Moves past the end of the statement.
  void ignore_rest_of_line();
  // The same, with an error if anything but one blank is left.
  void demand_empty_rest_of_line();

  // ---- Strings

  // The next character of a string whose opening quote has been taken, with escapes resolved.
  // None at the closing quote, which is taken too, and at the end of the text.
  std::optional<char> next_char_of_string();

  // A quoted string after an optional blank. Without one the statement is reported and skipped.
  std::optional<std::string> demand_copy_string();
  // The same, and a string that holds a NUL is refused likewise.
  std::optional<std::string> demand_copy_C_string();

 private:
  static constexpr uint8_t continues_name = 1;
  static constexpr uint8_t begins_name = 2;
  static constexpr uint8_t generated_mark = 4;

  bool has_class(char c, unsigned classes) const {
    return (lex_type_[static_cast<unsigned char>(c)] & classes) != 0;
  }
  std::optional<char> read_escape();
  char newline_in_string();

  const char* position_ = "";
  const char* limit_ = position_;
  std::array<uint8_t, 256> lex_type_{};
  diagnostics& diag_;
  source_tracker& tracker_;
};

// Points the cursor at other text for as long as it lives. A NUL must follow the text.
class substitute_text {
 public:
  substitute_text(line_cursor& cursor, std::string_view text)
      : cursor_(cursor), position_(cursor.position()), limit_(cursor.limit()) {
    cursor.set_text(text.data(), text.data() + text.size());
  }
  substitute_text(const substitute_text&) = delete;
  substitute_text& operator=(const substitute_text&) = delete;
  ~substitute_text() { cursor_.set_text(position_, limit_); }

 private:
  line_cursor& cursor_;
  const char* position_;
  const char* limit_;
};

}  // namespace marlkit::qs
