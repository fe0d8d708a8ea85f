// Turns a stack of script sources into tokens. The scanner keeps every text that it was given, so
// names and positions taken from it stay valid for the whole link.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "linker/diagnostics.h"
#include "linker/script/token.h"

namespace marlkit::vk {

class script_scanner {
 public:
  explicit script_scanner(diagnostics& messages) : messages_(messages) {}

  // Each makes a text the source that is read next; the present one goes on after it. `push_file`
  // returns the text as kept.
  std::string_view push_file(std::string text, std::string_view name);
  void push_built_in(std::string text);
  void push_defsym(std::string text);

  void push_state(lex_start_state state) { states_.push_back(state); }
  void pop_state() { states_.pop_back(); }

  token next_token();

  // The file being read is a script only for want of being anything else.
  bool assumed_script = false;

 private:
  static constexpr size_t max_sources = 10;

  struct suspended_source {
    std::string_view rest;
    script_position position;
  };

  lex_start_state state() const { return states_.back(); }
  std::string_view keep(std::string text);
  void redirect(std::string_view text, script_position start);
  void push_source(std::string_view text, script_position start);
  token pop_source();

  bool skip_blank_or_comment();
  bool skip_mri_comment();
  void skip_block_comment();
  void skip_to_end_of_line();
  void follow_version_braces(token_kind kind);
  void warn_invalid(char c);

  diagnostics& messages_;
  std::deque<std::string> texts_;
  std::string_view rest_;
  std::vector<suspended_source> suspended_;
  std::vector<lex_start_state> states_;
  int version_node_nesting_ = 0;
};

}  // namespace marlkit::vk
