// The walks of the writer over every section read the sections' ELF records, which lie apart from
// the sections themselves and are reached only through them. Following the order's links waits on
// memory at every section, so the writer takes the order down once and walks the copy.
#pragma once

#include <span>
#include <type_traits>
#include <vector>

#include "objfile/elf/file_record.h"
#include "support/prefetch.h"

namespace marlkit {

inline std::vector<section_record*> listed_sections(const section_list& sections) {
  std::vector<section_record*> listed;
  listed.reserve(sections.size());
  for (section_record& section : sections)
    listed.push_back(&section);
  return listed;
}

// Visits the sections in order, asking at each for a section some steps ahead, and for the headers
// that the ELF record of one that it asked for before points at. A visit that returns false ends
// the walk, which then returns false.
template <class Visit>
bool for_each_elf_section(std::span<section_record* const> sections, Visit visit) {
  for (size_t at = 0; at < sections.size(); ++at) {
    if (at + 2 * prefetch_distance < sections.size())
      prefetch_all(*sections[at + 2 * prefetch_distance]);
    if (at + prefetch_distance < sections.size()) {
      const elf_section_record& elf = elf_data(*sections[at + prefetch_distance]);
      prefetch(*elf.this_hdr);
      if (elf.rel_hdr)
        prefetch(*elf.rel_hdr);
    }
    if constexpr (std::is_same_v<std::invoke_result_t<Visit&, section_record&>, bool>) {
      if (!visit(*sections[at]))
        return false;
    } else {
      visit(*sections[at]);
    }
  }
  return true;
}

}  // namespace marlkit
