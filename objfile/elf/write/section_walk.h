// The walks of the writer over every section read the sections' ELF records, which lie apart from
// the sections themselves and are reached only through them.
#pragma once

#include <iterator>
#include <type_traits>

#include "objfile/elf/file_record.h"
#include "support/prefetch.h"

namespace marlkit {

// Visits the sections in order, asking at each for the headers in the ELF record of the section
// some steps ahead. The visit may take its own section out of the order. One that returns false
// ends the walk, which then returns false.
template <class Visit>
bool for_each_elf_section(const section_list& sections, Visit visit) {
  auto ahead = std::ranges::next(sections.begin(), prefetch_distance, sections.end());
  for (auto at = sections.begin(); at != sections.end();) {
    section_record& section = *at++;
    if (ahead != sections.end()) {
      const elf_section_record& elf = elf_data(*ahead++);
      prefetch(elf.this_hdr);
      prefetch(elf.rel_hdr);
    }
    if constexpr (std::is_same_v<std::invoke_result_t<Visit&, section_record&>, bool>) {
      if (!visit(section))
        return false;
    } else {
      visit(section);
    }
  }
  return true;
}

}  // namespace marlkit
