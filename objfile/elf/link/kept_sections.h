// Link-once sections and COMDAT groups: of the copies that the inputs bring, the first is kept.
#pragma once

#include "objfile/link/link_info.h"

namespace marlkit {

// Discards the section, or the group that it heads, when the link already has a copy.
void _oxl_elf_section_already_linked(section_record& section, link_info_record& info);

// Whether two sections of one ELF type define the same symbols, and at least one.
bool oxl_elf_match_symbols_in_sections(const section_record& a, const section_record& b);

// The kept section that can stand for a discarded one, or null. The answer also becomes the
// section's `kept_section`.
section_record* _oxl_elf_check_kept_section(section_record& discarded);

}  // namespace marlkit
