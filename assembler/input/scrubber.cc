/*
 * Turns raw source text into canonical text with a state machine that takes one character or one
 * run of them at a time. do_scrub_chars() calls step() until enough has been written, and step()
 * picks a handler by the state and the class of the next character. The handlers read through
 * peek() and get(), which cross from one piece of input to the next, and write through out_
 * without checking for room. The state, the owed newlines and the surplus output outlive a call,
 * so the output can be cut anywhere.
 */
#include "assembler/input/scrubber.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "assembler/input/line_cursor.h"
#include "support/ascii.h"

namespace marlkit::qs {
namespace {

// The first two values must stay first: is_copied_as_it_is() compares with <=, and characters that
// lex does not assign get the zero value, other.
enum class char_class : uint8_t {
  other,
  symbol_component,
  white_space,
  line_separator,
  comment_start,
  line_comment_start,
  slash,
  string_quote,
  colon,
  newline,
  character_quote,
};

constexpr std::array<char_class, 256> lex = [] {
  std::array<char_class, 256> table{};
  auto assign = [&](std::string_view characters, char_class kind) {
    for (char c : characters)
      table[static_cast<unsigned char>(c)] = kind;
  };
  assign("$._ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         char_class::symbol_component);
  std::fill(table.begin() + 0x80, table.end(), char_class::symbol_component);
  assign(" \t\r", char_class::white_space);
  table['\n'] = char_class::newline;
  table[':'] = char_class::colon;
  table['"'] = char_class::string_quote;
  table['\''] = char_class::character_quote;
  table['/'] = char_class::slash;
  table[comment_char] = char_class::comment_start;
  table[line_comment_char] = char_class::line_comment_start;
  table[line_separator_char] = char_class::line_separator;
  return table;
}();

// Must not be given end_of_input: -1 would become 255 and pass for a symbol character.
char_class class_of(int c) {
  return lex[static_cast<unsigned char>(c)];
}

bool is_copied_as_it_is(char c) {
  return class_of(c) <= char_class::symbol_component;
}

constexpr std::string_view line_mark_directive = "\t.linefile ";

// No single step writes further than this beyond the length asked for.
constexpr size_t longest_overrun = line_mark_directive.size();

}  // namespace

size_t scrubber::do_scrub_chars(std::string& out, size_t length) {
  size_t start = out.size();
  // Handlers do not check for room, so the slack must hold the longest step. With length 5, a line
  // mark at the start writes 11 characters: the tab and ".lin" are returned, and "efile " waits in
  // surplus_.
  out.resize(start + length + longest_overrun);
  char* begin = out.data() + start;
  out_ = begin;
  out_end_ = begin + length;
  put(surplus_);

  while (out_ < out_end_) {
    if (step())
      continue;
    // Input that ends in white space leaves its line open, and an empty result must mean the end.
    bool line_is_open = state_ != state::line_start;
    // For "nop " with length 3, the first call returns "nop". The second only skips the blank,
    // with the line still open, so it goes round once more and finish_input() adds the newline;
    // returning zero here would lose it.
    if (out_ != begin || !line_is_open)
      break;
  }

  size_t written = std::min(static_cast<size_t>(out_ - begin), length);
  surplus_.assign(begin + written, out_);
  out.resize(start + written);
  return written;
}

int scrubber::get() {
  int c = peek();
  if (c != end_of_input)
    ++in_;
  return c;
}

bool scrubber::refill() {
  std::string_view piece = source_ ? source_->next_piece() : std::string_view();
  if (piece.empty()) {
    // With the source forgotten, next_piece() is not called again after the end, and each later
    // peek() gives end_of_input.
    source_ = nullptr;
    return false;
  }
  in_ = piece.data();
  in_end_ = in_ + piece.size();
  return true;
}

void scrubber::put(std::string_view text) {
  out_ = std::copy(text.begin(), text.end(), out_);
}

// Deals with one character or one run of them. False when the input has run out.
bool scrubber::step() {
  if (state_ == state::in_string) {
    continue_string();
    return true;
  }
  int c = peek();
  if (c == end_of_input)
    return finish_input();
  if (state_ == state::line_mark_number) {
    continue_line_mark();
    return true;
  }
  switch (class_of(c)) {
    case char_class::other:
    case char_class::symbol_component: copy_word_characters(); break;
    case char_class::white_space: return scrub_white_space();
    case char_class::slash: return scrub_slash();
    case char_class::string_quote: open_string(); break;
    case char_class::character_quote: scrub_character_constant(); break;
    case char_class::colon: scrub_colon(); break;
    case char_class::newline: scrub_newline(); break;
    case char_class::line_separator:
      state_ = state::line_start;
      put(*in_++);
      break;
    case char_class::line_comment_start:
      if (state_ == state::line_start || state_ == state::before_first_word)
        scrub_line_comment();
      else
        copy_word_characters();
      break;
    case char_class::comment_start: drop_comment(); break;
  }
  return true;
}

bool scrubber::finish_input() {
  if (state_ != state::line_start) {
    diag_.warn("end of file not at end of a line; newline inserted");
    state_ = state::line_start;
    put('\n');
  }
  return false;
}

// Copies the current character and the plain ones that follow it.
void scrubber::copy_word_characters() {
  // The blank held back in the operands turns out to matter here: "a b" keeps it, while "a + b"
  // becomes "a+b".
  if (class_of(*in_) == char_class::symbol_component || *in_ == '\\')
    emit_pending_gap();

  const char* in = in_;
  char* out = out_;
  // If the gap took the last room, stop equals in, and the loop still copies one character into
  // the slack. It never tests that first character, which is how a line comment character in
  // mid-line gets through.
  const char* stop = in + std::min(in_end_ - in, out_end_ - out);
  do {
    *out++ = *in++;
  } while (in < stop && is_copied_as_it_is(*in));
  in_ = in;
  out_ = out;

  if (state_ == state::line_start)
    state_ = state::unindented_word;
  else if (state_ == state::before_first_word)
    state_ = state::first_word;
  else if (state_ != state::first_word && state_ != state::unindented_word)
    state_ =
        class_of(in[-1]) == char_class::symbol_component ? state::after_symbol : state::operands;
}

void scrubber::emit_pending_gap() {
  if (state_ == state::after_symbol_and_gap) {
    state_ = state::operands;
    put(' ');
  }
}

void scrubber::skip_white_space() {
  while (peek() != end_of_input && class_of(*in_) == char_class::white_space)
    ++in_;
}

bool scrubber::scrub_white_space() {
  skip_white_space();
  if (peek() == end_of_input)
    return false;
  if (state_ == state::line_start) {
    state_ = state::before_first_word;
    put(' ');
    return true;
  }
  char_class following = class_of(*in_);
  if (following == char_class::comment_start || following == char_class::slash ||
      following == char_class::line_separator)
    return true;

  if (state_ == state::after_symbol) {
    state_ = state::after_symbol_and_gap;
  } else if (state_ == state::first_word || state_ == state::unindented_word) {
    // A label may stand apart from its colon.
    if (following != char_class::colon) {
      state_ = state::operands;
      put(' ');
    }
  }
  return true;
}

bool scrubber::scrub_slash() {
  ++in_;
  if (peek() == '*') {
    ++in_;
    skip_block_comment();
    return scrub_white_space();
  }
  if (state_ == state::after_symbol || state_ == state::after_symbol_and_gap)
    state_ = state::operands;
  put('/');
  return true;
}

void scrubber::skip_block_comment() {
  for (int c = get(); c != end_of_input; c = get()) {
    // A newline inside the comment would end the statement around it, so it is counted, and
    // scrub_newline() writes it at the next line break.
    if (c == '\n') {
      ++add_newlines_;
    } else if (c == '*' && peek() == '/') {
      ++in_;
      return;
    }
  }
  diag_.warn("end of file in multiline comment");
}

void scrubber::open_string() {
  emit_pending_gap();
  state_after_string_ = state_ == state::after_symbol ? state::operands : state_;
  state_ = state::in_string;
  put(*in_++);
}

void scrubber::continue_string() {
  while (in_ != in_end_ && out_ < out_end_ && *in_ != '\\' && *in_ != '"')
    put(*in_++);
  // The state stays in_string, and the next call resumes here. A backslash and the character after
  // it are taken in one step, so a cut cannot make an escaped quote look like the closing one.
  if (out_ == out_end_)
    return;

  int c = get();
  if (c == end_of_input) {
    diag_.warn("end of file in string; '%c' inserted", '"');
    state_ = state::line_start;
    put("\"\n");
    return;
  }
  put(static_cast<char>(c));
  if (c == '"')
    state_ = state_after_string_;
  else if (c == '\\')
    scrub_string_escape();
}

void scrubber::scrub_string_escape() {
  int c = get();
  if (c == end_of_input) {
    diag_.warn("end of file in string; '%c' inserted", '"');
    put('"');
  } else if (c == '\n') {
    ++add_newlines_;
    put('n');
  } else {
    put(static_cast<char>(c));
  }
}

void scrubber::scrub_character_constant() {
  emit_pending_gap();
  ++in_;
  // The character is read before the closing quote is looked for, so ''' gives 39. The closing
  // quote may be missing.
  std::string digits = std::to_string(read_constant_character());
  if (peek() == '\'')
    ++in_;
  put(digits);
  if (digits.size() > 1 && state_ == state::after_symbol)
    state_ = state::operands;
}

int scrubber::read_constant_character() {
  int c = get();
  if (c == end_of_input) {
    diag_.warn("end of file after a one-character quote; \\0 inserted");
    return 0;
  }
  if (c != '\\')
    return c;
  switch (c = get()) {
    case end_of_input: diag_.warn("end of file in escape character"); return '\\';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return c;
  }
}

// A colon outside the operands ends a label, and the next word counts as the opcode; blanks before
// it are dropped, so "foo: nop" becomes "foo:nop".
void scrubber::scrub_colon() {
  bool in_operands = state_ == state::operands || state_ == state::after_symbol ||
                     state_ == state::after_symbol_and_gap;
  state_ = in_operands ? state::operands : state::before_first_word;
  put(*in_++);
}

// The newline stays in the input until all the owed ones are out.
void scrubber::scrub_newline() {
  // One newline a step keeps the output within the slack however many are owed.
  if (add_newlines_ > 0)
    --add_newlines_;
  else
    ++in_;
  state_ = state::line_start;
  put('\n');
}

void scrubber::scrub_line_comment() {
  ++in_;
  skip_white_space();
  // Only in the first column can this be a line mark. With # as the line comment character, # 12
  // "f.c" 2 becomes .linefile 12 "f.c"2, the blank before the flag being dropped.
  if (state_ == state::line_start && peek() != end_of_input && is_digit(*in_)) {
    put(line_mark_directive);
    state_ = state::line_mark_number;
  } else {
    drop_comment();
  }
}

// After the number, the file name and the flags are scrubbed like any other operands.
void scrubber::continue_line_mark() {
  // One digit a step, so a number of any length stays within the slack.
  if (is_digit(*in_)) {
    put(*in_++);
    return;
  }
  skip_white_space();
  if (peek() == '"') {
    state_ = state::after_symbol_and_gap;
    open_string();
  } else {
    skip_rest_of_line();
    state_ = state::line_start;
    put('\n');
  }
}

// Takes the newline as well. False when there is none.
bool scrubber::skip_rest_of_line() {
  while (peek() != end_of_input) {
    if (const void* newline = std::memchr(in_, '\n', static_cast<size_t>(in_end_ - in_))) {
      in_ = static_cast<const char*>(newline) + 1;
      return true;
    }
    in_ = in_end_;
  }
  return false;
}

void scrubber::drop_comment() {
  if (!skip_rest_of_line())
    diag_.warn("end of file in comment; newline inserted");
  state_ = state::line_start;
  put('\n');
}

void scrub_and_add(std::string& out, std::string_view text, diagnostics& diag) {
  scrubber machine(text, diag);
  // Scrubbing seldom lengthens a text, so the later rounds need little room.
  constexpr size_t further_room = 64;
  out.reserve(out.size() + text.size() + further_room + longest_overrun);
  // The first round asks for as much as the text holds, the later ones for 64 characters until
  // nothing is left. An empty text asks for zero and ends at once.
  for (size_t room = text.size(); machine.do_scrub_chars(out, room) != 0;)
    room = further_room;
}

}  // namespace marlkit::qs
