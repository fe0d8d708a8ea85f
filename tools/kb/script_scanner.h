// The words of a librarian script. A character that belongs to none is echoed and passed over.
#pragma once

#include <cstdio>
#include <string>

namespace marlkit::kb {

// clang-format off
enum class token_kind {
  end_of_input, newline, file_name, open_paren, close_paren, comma,
  ADDLIB, ADDMOD, CLEAR, CREATE, DELETE, DIRECTORY, END, EXTRACT, FULLDIR, HELP, LIST, OPEN,
  REPLACE, SAVE, VERBOSE,
};
// clang-format on

struct token {
  token_kind kind = token_kind::newline;
  std::string text = {};
};

class script_scanner {
 public:
  explicit script_scanner(FILE* input) : input_(input) {}

  // Never reads past the end of a line, which may be all that has been typed.
  token next_token();

  unsigned line_number() const { return lines_read_ + 1; }

 private:
  int peek();
  token scan_word(char first);

  FILE* input_;
  unsigned lines_read_ = 0;
};

}  // namespace marlkit::kb
