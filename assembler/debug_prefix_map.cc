/*
 * Rewrites the start of a file name by the first entry whose old prefix it begins with; a name
 * that matches none comes back as it was.
 */
#include "assembler/debug_prefix_map.h"

namespace marlkit::qs {

bool debug_prefix_map::add(std::string_view argument) {
  size_t equals = argument.find('=');
  if (equals == std::string_view::npos)
    return false;
  // The split is at the first "=", so a=b=c maps a to b=c.
  entries_.insert(entries_.begin(), {.old_prefix = std::string(argument.substr(0, equals)),
                                     .new_prefix = std::string(argument.substr(equals + 1))});
  return true;
}

std::string debug_prefix_map::remap_debug_filename(std::string_view name) const {
  for (const entry& map : entries_) {
    if (name.starts_with(map.old_prefix))
      return map.new_prefix + std::string(name.substr(map.old_prefix.size()));
  }
  return std::string(name);
}

}  // namespace marlkit::qs
