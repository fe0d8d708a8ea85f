#include "linker/script/name_pattern.h"

#include <algorithm>

#include "support/paths.h"

namespace marlkit::vk {

// A backslash escapes only in a pattern that has wildcards; a plain name is taken as it stands.
name_pattern::name_pattern(std::string_view text)
    : text_(text),
      prefix_length_(std::min(text.find_first_of("?*["), text.size())),
      common_start_length_(has_wildcards() ? text.find_first_of("?*[\\") : text.size()) {}

bool name_pattern::matches(std::string_view name) const {
  if (!has_wildcards())
    return name == text_;
  if (!name.starts_with(common_start()))
    return false;
  if (common_start_decides())
    return true;
  return matches_wildcard(text_, name);
}

}  // namespace marlkit::vk
