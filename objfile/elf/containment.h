// Whether a section lies inside a segment, going by their headers.
#pragma once

#include <cstdint>

#include "objfile/elf/records.h"
#include "support/bytes.h"

namespace marlkit {

constexpr bool range_inside(uint64_t start, uint64_t size, uint64_t outer_start,
                            uint64_t outer_size) {
  return start >= outer_start && range_within(start - outer_start, size, outer_size);
}

// Both the section's bytes, if it has any, and its addresses, if it has any, are the segment's.
inline bool section_fits_segment(const elf_shdr_record& section, const elf_phdr_record& segment) {
  if (section.sh_type != SHT_NOBITS &&
      !range_inside(section.sh_offset, section.sh_size, segment.p_offset, segment.p_filesz))
    return false;
  const uint64_t size = section.is_tls_nobits() && segment.p_type != PT_TLS ? 0 : section.sh_size;
  return !(section.sh_flags & SHF_ALLOC) ||
         range_inside(section.sh_addr, size, segment.p_vaddr, segment.p_memsz);
}

}  // namespace marlkit
