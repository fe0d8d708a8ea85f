#include "linker/layout/address_check.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace marlkit::vk {

namespace {

constexpr uint64_t address_space_size = uint64_t{1} << 32;

std::vector<const section_record*> loaded_sections_by_address(const object_file& output) {
  std::vector<const section_record*> loaded;
  for (const section_record& section : output.sections) {
    if (section.has_all(ALLOC | LOAD) && !section.has(NEVER_LOAD) && section.size != 0)
      loaded.push_back(&section);
  }
  std::ranges::sort(loaded, {}, [](const section_record* section) {
    return std::pair(section->lma, section->id);
  });
  return loaded;
}

uint64_t last_load_address(const section_record& section) {
  return section.lma + section.size - 1;
}

}  // namespace

void check_section_addresses(const object_file& output, const memory_region_list& regions,
                             diagnostics& messages) {
  const std::vector<const section_record*> loaded = loaded_sections_by_address(output);
  if (loaded.size() < 2)
    return;

  for (size_t index = 1; index < loaded.size(); ++index) {
    const section_record& earlier = *loaded[index - 1];
    const section_record& later = *loaded[index];
    if (later.lma <= last_load_address(earlier) && last_load_address(later) >= earlier.lma) {
      messages.einfo("%X%P: section %s loaded at [%V,%V] overlaps section %s loaded at [%V,%V]\n",
                     later.name, later.lma, last_load_address(later), earlier.name, earlier.lma,
                     last_load_address(earlier));
    }
  }

  for (const memory_region& region : regions) {
    if (region.had_full_message) {
      messages.einfo("%X%P: region `%s' overflowed by %ld bytes\n", region.name,
                     region.current - (region.origin + region.length));
    }
  }
}

// An address is cut to 32 bits, so a section may lie wholly beyond the top, but not across it.
void check_address_space(const object_file& output, diagnostics& messages) {
  for (const section_record& section : output.sections) {
    const auto wraps = [&](uint64_t start) {
      return section.size > address_space_size - start % address_space_size;
    };
    if (section.has(ALLOC) && (wraps(section.vma) || (section.has(LOAD) && wraps(section.lma))))
      messages.fatal("%F%P: section %s runs past the end of the address space\n", section.name);
  }
}

}  // namespace marlkit::vk
