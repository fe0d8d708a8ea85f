#include "linker/script/name_pattern.h"

#include <algorithm>

#include "support/paths.h"

namespace marlkit::vk {

namespace {

constexpr std::string_view special_characters = "?*[\\";

// Text that every locale reads byte by byte, and that the C library sees whole.
bool is_plain_ascii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte != 0 && byte < 0x80;
  });
}

bool is_star_between_plain_parts(std::string_view text) {
  const size_t star = text.find_first_of(special_characters);
  return star != std::string_view::npos && text[star] == '*' &&
         text.find_first_of(special_characters, star + 1) == std::string_view::npos &&
         is_plain_ascii(text);
}

}  // namespace

// A backslash escapes only in a pattern that has wildcards; a plain name is taken as it stands.
name_pattern::name_pattern(std::string_view text)
    : text_(text),
      prefix_length_(std::min(text.find_first_of("?*["), text.size())),
      common_start_length_(has_wildcards() ? text.find_first_of(special_characters) : text.size()),
      is_star_between_plain_parts_(is_star_between_plain_parts(text)) {}

bool name_pattern::matches(std::string_view name) const {
  if (!has_wildcards())
    return name == text_;
  if (!name.starts_with(common_start()))
    return false;
  if (common_start_decides())
    return true;
  // The star takes whatever lies between the two parts.
  if (is_star_between_plain_parts_ && is_plain_ascii(name)) {
    const std::string_view suffix = std::string_view(text_).substr(prefix_length_ + 1);
    return name.size() >= prefix_length_ + suffix.size() && name.ends_with(suffix);
  }
  return matches_wildcard(text_, name);
}

}  // namespace marlkit::vk
