#include "linker/script/scanner.h"

#include <algorithm>

#include "linker/script/lexicon.h"
#include "objfile/core/error.h"
#include "support/ascii.h"
#include "support/format.h"

namespace marlkit::vk {

std::string_view script_scanner::push_file(std::string text, std::string_view name) {
  if (suspended_.size() >= max_sources)
    messages_.fatal("%F:includes nested too deeply\n");
  std::string_view kept = keep(std::move(text));
  push_source(kept, {.origin = script_origin::file, .name = keep(std::string(name))});
  return kept;
}

void script_scanner::push_built_in(std::string text) {
  redirect(keep(std::move(text)), {.origin = script_origin::built_in});
}

void script_scanner::push_defsym(std::string text) {
  std::string_view kept = keep(std::move(text));
  redirect(kept, {.origin = script_origin::defsym, .name = kept});
}

std::string_view script_scanner::keep(std::string text) {
  return texts_.emplace_back(std::move(text));
}

void script_scanner::redirect(std::string_view text, script_position start) {
  if (suspended_.size() >= max_sources)
    messages_.fatal("%F: macros nested too deeply\n");
  push_source(text, start);
}

void script_scanner::push_source(std::string_view text, script_position start) {
  suspended_.push_back({rest_, messages_.position});
  rest_ = text;
  messages_.position = start;
}

// The position stays at the end of an outermost source, for the message that may follow.
token script_scanner::pop_source() {
  if (suspended_.size() <= 1) {
    suspended_.clear();
    return {.kind = token_kind::end_of_input};
  }
  rest_ = suspended_.back().rest;
  messages_.position = suspended_.back().position;
  suspended_.pop_back();
  return {.kind = token_kind::end_of_include};
}

token script_scanner::next_token() {
  while (!rest_.empty()) {
    if (rest_[0] == '\n' && state() == lex_start_state::mri) {
      rest_.remove_prefix(1);
      ++messages_.position.line;
      return {.kind = token_kind::newline};
    }
    if (skip_blank_or_comment())
      continue;
    lexeme match = match_token(rest_, state());
    if (match.length > 0) {
      rest_.remove_prefix(match.length);
      follow_version_braces(match.found.kind);
      return match.found;
    }
    warn_invalid(rest_[0]);
    rest_.remove_prefix(1);
  }
  return pop_source();
}

bool script_scanner::skip_blank_or_comment() {
  char c = rest_[0];
  if (state() == lex_start_state::defsym) {
    // A --defsym argument has no blanks and no lines; its newlines are merely echoed.
    if (c != '\n')
      return false;
    put("\n");
    rest_.remove_prefix(1);
  } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
    messages_.position.line += c == '\n';
    rest_.remove_prefix(1);
  } else if (state() == lex_start_state::mri) {
    return skip_mri_comment();
  } else if (rest_.starts_with("/*")) {
    skip_block_comment();
  } else if (c == '#' && is_version_state(state())) {
    skip_to_end_of_line();
  } else {
    return false;
  }
  return true;
}

// A '#' takes the end of its line with it. A '*' or ';' with nothing behind it is an operator.
bool script_scanner::skip_mri_comment() {
  char c = rest_[0];
  bool ends_line = rest_.size() == 1 || rest_[1] == '\n';
  if (c != '#' && (ends_line || (c != '*' && c != ';')))
    return false;
  skip_to_end_of_line();
  if (c == '#' && !rest_.empty()) {
    rest_.remove_prefix(1);
    ++messages_.position.line;
  }
  return true;
}

void script_scanner::skip_block_comment() {
  size_t close = rest_.find("*/", 2);
  if (close == std::string_view::npos)
    messages_.fatal("%F%P: EOF in comment\n");
  messages_.position.line += std::ranges::count(rest_.substr(0, close), '\n');
  rest_.remove_prefix(close + 2);
}

void script_scanner::skip_to_end_of_line() {
  rest_.remove_prefix(std::min(rest_.find('\n'), rest_.size()));
}

// Version scripts change their vocabulary at braces, without the parser's help.
void script_scanner::follow_version_braces(token_kind kind) {
  lex_start_state& current = states_.back();
  if (kind == token_kind::open_brace) {
    if (current == lex_start_state::version_start) {
      current = lex_start_state::version_file;
    } else if (current == lex_start_state::version_file) {
      current = lex_start_state::version_node;
      version_node_nesting_ = 0;
    } else if (current == lex_start_state::version_node) {
      ++version_node_nesting_;
    }
  } else if (kind == token_kind::close_brace && current == lex_start_state::version_node) {
    if (--version_node_nesting_ < 0)
      current = lex_start_state::version_file;
  }
}

void script_scanner::warn_invalid(char c) {
  if (assumed_script) {
    oxl_set_error(library_error::file_not_recognized);
    messages_.fatal("%F%s: file not recognized: %E\n", messages_.position.name);
  }
  bool in_expression = state() == lex_start_state::expression || state() == lex_start_state::both ||
                       state() == lex_start_state::defsym;
  std::string shown = is_print(c) ? std::string(1, c) : format("\\%03o", static_cast<uint8_t>(c));
  messages_.einfo("%P:%S: ignoring invalid character `%s'%s\n", shown,
                  in_expression ? " in expression" : " in script");
}

}  // namespace marlkit::vk
