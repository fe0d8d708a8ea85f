#include "tools/strip/settings.h"

#include <algorithm>

#include "support/paths.h"

namespace marlkit::strip {

section_option_entry* section_options::find(std::string_view name) const {
  const auto found = by_name_.find(name);
  return found == by_name_.end() ? nullptr : found->second;
}

section_option_entry& section_options::find_or_add(std::string_view name) {
  section_option_entry*& entry = by_name_[std::string(name)];
  if (!entry)
    entry = &entries_.emplace_front(section_option_entry{.name = std::string(name)});
  return *entry;
}

bool copy_settings::is_specified_symbol(std::string_view name, const string_set& table) const {
  if (table.empty())
    return false;
  if (!wildcard)
    return table.contains(name);
  return std::ranges::any_of(table, [&](std::string_view pattern) {
    return pattern.starts_with('!') ? !matches_wildcard(pattern.substr(1), name)
                                    : matches_wildcard(pattern, name);
  });
}

}  // namespace marlkit::strip
