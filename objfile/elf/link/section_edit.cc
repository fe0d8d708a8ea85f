#include "objfile/elf/link/section_edit.h"

#include "objfile/elf/file_record.h"
#include "objfile/link/link_orders.h"

namespace marlkit {

bool has_bytes_in_output(const section_record& section) {
  const section_record* output = section.output_section;
  return !section.has(EXCLUDE) && output && (output->flags & (CONTENTS | NEVER_LOAD)) == CONTENTS;
}

bool write_at_output_offset(const section_record& section, byte_span bytes) {
  return store_in_output(*section.output_section, bytes, section.output_offset);
}

section_place _oxl_merged_section_offset(section_record& section, uint64_t offset) {
  if (section.info_kind != section_info_kind::merged)
    return {&section, offset};
  return *elf_data(section).link.sec_info->map_offset(offset);
}

std::optional<uint64_t> _oxl_elf_section_offset(const section_record& section, uint64_t offset) {
  if (section.info_kind != section_info_kind::stabs &&
      section.info_kind != section_info_kind::eh_frame)
    return offset;
  const std::optional<section_place> place = elf_data(section).link.sec_info->map_offset(offset);
  return place ? std::optional(place->offset) : std::nullopt;
}

uint64_t _oxl_elf_rela_local_sym(const elf_sym_record& symbol, section_record*& section,
                                 elf_rela_record& reloc) {
  section_record& named = *section;
  const uint64_t address = named.output_address() + symbol.st_value;
  if (symbol.type() != STT_SECTION || named.info_kind != section_info_kind::merged)
    return address;

  const section_place place = _oxl_merged_section_offset(named, symbol.st_value + reloc.r_addend);
  section = place.section;
  if (section != &named && named.has(EXCLUDE))
    named.kept_section = section;
  reloc.r_addend = static_cast<int64_t>(section->output_address() + place.offset - address);
  return address;
}

}  // namespace marlkit
