// Fixes the form of an ELF output before its first byte is written: the file header, the section
// headers and their numbers, the symbol table, the segments and every file position but those of
// the relocation sections.
#pragma once

namespace marlkit {

struct link_info_record;
struct object_file;

// Does its work once, and marks that by setting `output_started`. A link (`link` is not null)
// builds the symbol table and the group contents itself; it sets `symbol_count` to say if it wants
// a table.
[[nodiscard]] bool _oxl_elf_compute_section_file_positions(object_file& file,
                                                           link_info_record* link);

}  // namespace marlkit
