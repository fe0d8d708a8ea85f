// The parsers' view of the scanner. There is one token of lookahead; it is read only when a parser
// asks for it, in the state that holds at that moment, and never read again.
#pragma once

#include <optional>
#include <string_view>

#include "linker/diagnostics.h"
#include "linker/script/scanner.h"

namespace marlkit::vk {

class token_stream {
 public:
  explicit token_stream(diagnostics& messages) : scanner(messages), messages_(messages) {}

  token_kind peek();
  bool at(token_kind kind) { return peek() == kind; }
  token take();

  // Takes the next token if it is of that kind.
  bool accept(token_kind kind);

  // These take the next token and report a syntax error unless it is the one wanted.
  void expect(token_kind kind);
  std::string_view expect_name();
  uint64_t expect_integer();
  std::string_view expect_name_in_parens();

  [[noreturn]] void syntax_error() { fail("syntax error"); }

  script_scanner scanner;

  // The language as syntax errors name it; empty for linker scripts.
  std::string_view language;

 private:
  friend class nesting_scope;

  [[noreturn]] void fail(const char* reason);

  diagnostics& messages_;
  std::optional<token> lookahead_;
  unsigned depth_ = 0;
};

// Scans in another state while it lives.
class state_scope {
 public:
  state_scope(token_stream& tokens, lex_start_state state) : tokens_(tokens) {
    tokens_.scanner.push_state(state);
  }
  state_scope(const state_scope&) = delete;
  state_scope& operator=(const state_scope&) = delete;
  ~state_scope() { tokens_.scanner.pop_state(); }

 private:
  token_stream& tokens_;
};

// What a construct costs while it is open: about one for each of its parts that has been read.
enum class nesting_cost : unsigned {
  prefix = 1,  // An opening parenthesis or a sign.
  infix = 2,
  call = 3,
  language_block = 4,
  section_group = 6,
};

// Counts a construct that is still open, so that no script can exhaust the stack.
class nesting_scope {
 public:
  nesting_scope(token_stream& tokens, nesting_cost cost);
  nesting_scope(const nesting_scope&) = delete;
  nesting_scope& operator=(const nesting_scope&) = delete;
  ~nesting_scope() { tokens_.depth_ -= cost_; }

 private:
  static constexpr unsigned max_depth = 10000;

  token_stream& tokens_;
  unsigned cost_;
};

}  // namespace marlkit::vk
