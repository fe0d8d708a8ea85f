// The contents of an output's relocation sections, where a link has not made them itself.
#pragma once

#include "objfile/core/object_file.h"

namespace marlkit {

// Converts each section's `out_relocations` into the contents of its relocation header.
[[nodiscard]] bool oxl_elf32_write_relocs(object_file& file);

// Gives a relocation whose symbol comes from a file of another target the equivalent kind of this
// file's target. Reports when there is none.
[[nodiscard]] bool _oxl_elf_validate_reloc(const object_file& file, reloc_record& reloc);

}  // namespace marlkit
