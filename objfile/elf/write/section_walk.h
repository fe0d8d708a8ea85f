// The walks of the writer over every section, which take the order down once and walk the copy.
#pragma once

#include <span>
#include <type_traits>
#include <vector>

#include "objfile/elf/file_record.h"

namespace marlkit {

inline std::vector<section_record*> listed_sections(const section_list& sections) {
  std::vector<section_record*> listed;
  listed.reserve(sections.size());
  for (section_record& section : sections)
    listed.push_back(&section);
  return listed;
}

// Visits the sections in order. A visit that returns false ends the walk, which then returns
// false.
template <class Visit>
bool for_each_elf_section(std::span<section_record* const> sections, Visit visit) {
  for (section_record* section : sections) {
    if constexpr (std::is_same_v<std::invoke_result_t<Visit&, section_record&>, bool>) {
      if (!visit(*section))
        return false;
    } else {
      visit(*section);
    }
  }
  return true;
}

}  // namespace marlkit
