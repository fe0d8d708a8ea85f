// A file or section name that may hold shell wildcards, classified once for quick matching.
#pragma once

#include <string>
#include <string_view>

namespace marlkit::vk {

class name_pattern {
 public:
  explicit name_pattern(std::string_view text);

  const std::string& text() const { return text_; }
  bool has_wildcards() const { return prefix_length_ < text_.size(); }

  // What stands before the first wildcard.
  std::string_view prefix() const { return std::string_view(text_).substr(0, prefix_length_); }

  // Whether the only wildcard is one '*' at the end.
  bool is_prefix_pattern() const {
    return prefix_length_ + 1 == text_.size() && text_.back() == '*';
  }

  // What every matching name begins with.
  std::string_view common_start() const { return prefix().substr(0, common_start_length_); }

  // Whether that is all there is to a match: any name that begins with it matches a pattern with
  // wildcards, and only the name itself matches a plain one.
  bool common_start_decides() const {
    return !has_wildcards() || (is_prefix_pattern() && common_start_length_ == prefix_length_);
  }

  bool matches(std::string_view name) const;

 private:
  std::string text_;
  size_t prefix_length_;
  size_t common_start_length_;
  // Whether the only wildcard is one '*' with plain ASCII text around it, as in ".text.*_unlikely".
  bool is_star_between_plain_parts_;
};

}  // namespace marlkit::vk
