// Sections that present the segments of a core file, which has no section headers of its own.
#pragma once

#include <cstdint>

#include "objfile/elf/records.h"

namespace marlkit {

struct object_file;

// Makes a section for the segment's bytes and one for its memory beyond them, and reads its notes.
[[nodiscard]] bool oxl_section_from_phdr(object_file& file, const elf_phdr_record& segment,
                                         uint32_t index);

}  // namespace marlkit
