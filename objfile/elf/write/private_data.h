// Carries what only ELF knows about a file, a section or a symbol from an input to an output.
// Each operation does nothing unless both sides are ELF.
#pragma once

#include "objfile/core/object_file.h"

namespace marlkit {

// The header flags, the OS ABI, the small-data base and the attributes.
void _oxl_elf_copy_private_oxl_data(const object_file& input, object_file& output);

// The segments, once every output section exists. Members of a group that is not copied leave it.
void _oxl_elf_copy_private_header_data(const object_file& input, object_file& output);

// The type, the special flags, the group and the link-order link. `link` is null in a copy.
void _oxl_elf_init_private_section_data(const section_record& input, section_record& output,
                                        const link_info_record* link);
// The same for a copy, with the entry size and the counts in sh_info.
void _oxl_elf_copy_private_section_data(const section_record& input, section_record& output);

// Keeps a symbol that belongs to one of the input's own tables with the output's table of that
// kind.
void _oxl_elf_copy_private_symbol_data(const symbol_record& input, symbol_record& output);

}  // namespace marlkit
