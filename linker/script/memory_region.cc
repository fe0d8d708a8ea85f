#include "linker/script/memory_region.h"

#include <algorithm>

#include "objfile/core/section.h"
#include "support/ascii.h"

namespace marlkit::vk {

namespace {

// 0 for a letter that is no attribute.
section_flags section_flag_of(char attribute) {
  switch (to_lower(attribute)) {
    case 'a': return ALLOC;
    case 'r': return READONLY;
    case 'w': return DATA;
    case 'x': return CODE;
    case 'l':
    case 'i': return LOAD;
    default: return 0;
  }
}

}  // namespace

memory_region* memory_region_list::find(std::string_view name) {
  for (memory_region& region : regions_) {
    if (region.name == name || std::ranges::count(region.aliases, name) != 0)
      return &region;
  }
  return nullptr;
}

memory_region& memory_region_list::declare(std::string_view name) {
  memory_region* region = find(name);
  if (!region)
    return create(name);
  messages_.einfo("%P:%S: warning: redeclaration of memory region `%s'\n", name);
  return *region;
}

memory_region& memory_region_list::lookup(std::string_view name) {
  if (memory_region* region = find(name))
    return *region;
  if (name != default_region_name)
    messages_.einfo("%P:%S: warning: memory region `%s' not declared\n", name);
  return create(name);
}

void memory_region_list::add_alias(std::string_view alias, std::string_view region_name) {
  if (alias == default_region_name || region_name == default_region_name)
    messages_.fatal("%F%P:%S: error: alias for default memory region\n");
  if (find(alias))
    messages_.fatal("%F%P:%S: error: redefinition of memory region alias `%s'\n", alias);
  memory_region* region = find(region_name);
  if (!region) {
    messages_.fatal("%F%P:%S: error: memory region `%s' for alias `%s' does not exist\n",
                    region_name, alias);
  }
  region->aliases.emplace_back(alias);
}

void memory_region_list::set_flags(memory_region& region, std::string_view letters,
                                   attribute_sense sense) {
  section_flags& mask = sense == attribute_sense::negated ? region.not_flags : region.flags;
  for (const char letter : letters) {
    const section_flags flag = section_flag_of(letter);
    if (flag == 0)
      messages_.fatal("%P%F: invalid syntax in flags\n");
    mask |= flag;
  }
}

memory_region& memory_region_list::choose_for(section_flags flags) {
  // Zero-filled sections lack the data flag, yet belong in writable memory.
  if ((flags & (ALLOC | READONLY | CODE)) == ALLOC)
    flags |= DATA;
  for (memory_region& region : regions_) {
    if ((region.flags & flags) != 0 && (region.not_flags & flags) == 0)
      return region;
  }
  return default_region();
}

bool memory_region_list::has_declared_regions() const {
  return !std::ranges::all_of(regions_, &memory_region::is_default);
}

memory_region& memory_region_list::create(std::string_view name) {
  return regions_.emplace_back(memory_region{.name = std::string(name)});
}

}  // namespace marlkit::vk
