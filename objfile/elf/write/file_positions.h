// Decides where in an output file each section and header table goes.
#pragma once

#include <cstdint>

#include "objfile/elf/records.h"

namespace marlkit {

struct link_info_record;
struct object_file;

// Places everything but the symbol tables and relocation sections, and writes the program headers.
[[nodiscard]] bool assign_file_positions_except_relocs(object_file& file, link_info_record* link);

// Places a section at the first offset from `offset` on that suits its alignment, and returns the
// next free offset.
int64_t _oxl_elf_assign_file_position_for_section(elf_shdr_record& header, int64_t offset);

// Places the relocation sections that have no position yet, from `next_file_position` on.
void _oxl_elf_assign_file_positions_for_relocs(object_file& file);

// Whether all that has been placed lies within reach of 32-bit offsets; else "File too big".
[[nodiscard]] bool positions_fit_format(const object_file& file);

}  // namespace marlkit
