// Rewrites source text into the canonical form that the statement reader expects: no comments, a
// blank only where it separates something, character constants as decimal numbers, preprocessor
// line marks as .linefile statements. Every newline survives, so lines can still be counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "assembler/diagnostics.h"

namespace marlkit::qs {

// Raw text, delivered piece by piece.
class text_source {
 public:
  // The piece stays valid until the next call; an empty one ends the input.
  virtual std::string_view next_piece() = 0;

 protected:
  ~text_source() = default;
};

class scrubber {
 public:
  scrubber(text_source& source, diagnostics& diag) : source_(&source), diag_(diag) {}
  scrubber(std::string_view text, diagnostics& diag)
      : in_(text.data()), in_end_(text.data() + text.size()), diag_(diag) {}

  // Appends the next `length` characters, or fewer near the end of the input, and returns how
  // many. Zero means that nothing is left.
  size_t do_scrub_chars(std::string& out, size_t length);

 private:
  enum class state : uint8_t {
    line_start,
    before_first_word,     // after leading white space or a label
    first_word,            // the opcode or directive
    unindented_word,       // a label or an opcode in the first column
    operands,              // white space is dropped
    after_symbol,          // in the operands; white space may turn out to matter
    after_symbol_and_gap,  // it does if a symbol character, a quote or a backslash follows
    line_mark_number,
    in_string,
  };
  static constexpr int end_of_input = -1;

  int peek() {
    return in_ != in_end_ || refill() ? static_cast<unsigned char>(*in_) : end_of_input;
  }
  int get();
  bool refill();
  void put(char c) { *out_++ = c; }
  void put(std::string_view text);

  bool step();
  bool finish_input();
  void copy_word_characters();
  void emit_pending_gap();
  bool scrub_white_space();
  bool scrub_slash();
  void skip_block_comment();
  void open_string();
  void continue_string();
  void scrub_string_escape();
  void scrub_character_constant();
  int read_constant_character();
  void scrub_colon();
  void scrub_newline();
  void scrub_line_comment();
  void continue_line_mark();
  void skip_white_space();
  bool skip_rest_of_line();
  void drop_comment();

  text_source* source_ = nullptr;
  const char* in_ = nullptr;
  const char* in_end_ = nullptr;
  char* out_ = nullptr;
  char* out_end_ = nullptr;
  std::string surplus_;  // what the last step wrote beyond the length asked for
  state state_ = state::line_start;
  state state_after_string_ = state::line_start;
  size_t add_newlines_ = 0;  // swallowed in strings and comments, and still owed
  diagnostics& diag_;
};

// Appends all of `text`, scrubbed.
void scrub_and_add(std::string& out, std::string_view text, diagnostics& diag);

}  // namespace marlkit::qs
