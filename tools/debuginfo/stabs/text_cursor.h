// A position in a STABS string or a mangled name. Past the end it sees NUL and does not move.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "support/ascii.h"

namespace marlkit::debuginfo {

class text_cursor {
 public:
  explicit text_cursor(std::string_view text) : rest_(text) {}

  std::string_view rest() const { return rest_; }
  bool at_end() const { return rest_.empty(); }
  char peek(size_t ahead = 0) const { return ahead < rest_.size() ? rest_[ahead] : '\0'; }

  // What has been passed since rest() was `start`.
  std::string_view passed_since(std::string_view start) const {
    return start.substr(0, start.size() - rest_.size());
  }

  std::string_view take(size_t count) {
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  char take() {
    const char next = peek();
    take(1);
    return next;
  }

  bool accept(char expected) { return accept(std::string_view(&expected, 1)); }

  bool accept(std::string_view expected) {
    if (!rest_.starts_with(expected))
      return false;
    rest_.remove_prefix(expected.size());
    return true;
  }

  bool accept_any(std::string_view choices) {
    return !at_end() && contains(choices, peek()) && accept(peek());
  }

  // The text before the next `end`, which is passed too. Without one the cursor stays.
  std::optional<std::string_view> take_through(char end) {
    const size_t length = rest_.find(end);
    if (length == std::string_view::npos)
      return std::nullopt;
    return take(length + 1).substr(0, length);
  }

  // The longest run of these characters.
  std::string_view take_any(std::string_view choices) {
    return take(rest_.find_first_not_of(choices));
  }

  std::string_view take_digits() { return take_any("0123456789"); }

 private:
  std::string_view rest_;
};

}  // namespace marlkit::debuginfo
