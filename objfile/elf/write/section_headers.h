// The section headers of an output: first each one's own fields, then the numbering and the links
// between them.
#pragma once

#include <string_view>
#include <vector>

#include "objfile/elf/records.h"

namespace marlkit {

struct link_info_record;
struct object_file;

// Fills the header of a section, and that of its relocation section if it has relocations.
void elf_fake_sections(object_file& file, section_record& section);

enum class reloc_flavour { rel, rela };

// Names and fills the header of a relocation section that applies to `section`.
void _oxl_elf_init_reloc_shdr(object_file& file, elf_shdr_record& header,
                              const section_record& section, reloc_flavour flavour);

// Whether the output gets a symbol table. Relocations need one even when there are no symbols.
bool wants_symbol_table(const object_file& file, const link_info_record* link);

// Gives every header its index, its links and the final offset of its name. `sections` are those of
// the file in order; a section taken out of the order, as a group without members is, goes from
// both.
[[nodiscard]] bool assign_section_numbers(object_file& file, std::vector<section_record*>& sections,
                                          const link_info_record* link);

}  // namespace marlkit
