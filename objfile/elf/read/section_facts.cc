/*
 * Derives section flags and load addresses from section headers and segments alone, without
 * touching the file or keeping any state. The load address is searched for in the segments, with
 * special treatment for files whose physical addresses are unset and for reserved space, and falls
 * back to the section's own address.
 */
#include "objfile/elf/read/section_facts.h"

#include <algorithm>

#include "objfile/core/section.h"
#include "objfile/elf/containment.h"

namespace marlkit {
namespace {

bool is_debugging_name(std::string_view name) {
  static constexpr std::string_view prefixes[] = {".debug", ".gnu.linkonce.wi.", ".line", ".stab",
                                                  ".zdebug"};
  return std::ranges::any_of(prefixes,
                             [&](std::string_view prefix) { return name.starts_with(prefix); });
}

// Some linkers leave every physical address 0. With several segments that cannot be meant.
bool physical_addresses_are_unset(std::span<const elf_phdr_record> segments) {
  // One nonzero physical address in any segment, loadable or not, shows that they were set. A
  // single loaded segment at 0 is believed; two or more would overlap.
  size_t loaded = 0;
  for (const elf_phdr_record& segment : segments) {
    if (segment.p_paddr != 0)
      return false;
    if (segment.p_type == PT_LOAD && segment.p_memsz != 0)
      ++loaded;
  }
  return loaded > 1;
}

// The addresses of reserved space may also lie in a gap of another segment. Its file offset tells
// which is its own, where the file's producer has given it a meaningful one.
const elf_phdr_record* segment_reserving(const elf_shdr_record& header,
                                         std::span<const elf_phdr_record> segments) {
  if (header.sh_type != SHT_NOBITS || header.is_tls_nobits())
    return nullptr;
  // Only the start of the section is compared with the segment's file range, since reserved space
  // takes up no bytes in the file.
  const auto found = std::ranges::find_if(segments, [&](const elf_phdr_record& segment) {
    return segment.p_type == PT_LOAD && section_fits_segment(header, segment) &&
           range_inside(header.sh_offset, 0, segment.p_offset, segment.p_filesz);
  });
  return found == segments.end() ? nullptr : &*found;
}

}  // namespace

uint32_t section_flags_from_header(const elf_shdr_record& header, std::string_view name) {
  uint32_t flags = 0;
  if (header.sh_type != SHT_NOBITS)
    flags |= CONTENTS;
  if (header.sh_type == SHT_GROUP)
    flags |= GROUP | EXCLUDE;
  // Reserved space is allocated but has nothing to load. The name is looked at only for sections
  // that are not allocated, so an allocated ".debug" section does not become DEBUGGING.
  if (header.sh_flags & SHF_ALLOC)
    flags |= header.sh_type == SHT_NOBITS ? ALLOC : ALLOC | LOAD;
  else if (is_debugging_name(name))
    flags |= DEBUGGING;
  if (!(header.sh_flags & SHF_WRITE))
    flags |= READONLY;
  // Code takes precedence over data, and allocated NOBITS sections get neither. An allocated,
  // executable, read-only PROGBITS section ends up with CONTENTS, ALLOC, LOAD, READONLY and CODE.
  if (header.sh_flags & SHF_EXECINSTR)
    flags |= CODE;
  else if (flags & LOAD)
    flags |= DATA;
  // SHF_STRINGS counts only together with SHF_MERGE.
  if (header.sh_flags & SHF_MERGE)
    flags |= header.sh_flags & SHF_STRINGS ? MERGE | STRINGS : MERGE;
  if (header.sh_flags & SHF_TLS)
    flags |= THREAD_LOCAL;
  return flags;
}

uint64_t load_address_from_segments(const elf_shdr_record& header,
                                    std::span<const elf_phdr_record> segments) {
  uint64_t address = header.sh_addr;
  // Otherwise the sections of every segment would be placed from physical address 0 up and
  // collide.
  if (physical_addresses_are_unset(segments))
    return address;
  // With p_vaddr 0x20000000 and p_paddr 0x8004000, a section at 0x20000010 is loaded at 0x8004010.
  if (const elf_phdr_record* segment = segment_reserving(header, segments))
    return segment->p_paddr + (header.sh_addr - segment->p_vaddr);
  for (const elf_phdr_record& segment : segments) {
    if (segment.p_type != PT_LOAD || !section_fits_segment(header, segment))
      continue;
    // Sections with file contents are placed by their file offset in the segment, reserved space
    // by its address.
    address =
        segment.p_paddr + (header.sh_type == SHT_NOBITS ? header.sh_addr - segment.p_vaddr
                                                        : header.sh_offset - segment.p_offset);
    // A segment that also covers the section's addresses settles the matter. Without one, the last
    // segment that fits decides.
    if (range_inside(header.sh_addr, header.sh_size, segment.p_vaddr, segment.p_memsz))
      break;
  }
  return address;
}

}  // namespace marlkit
