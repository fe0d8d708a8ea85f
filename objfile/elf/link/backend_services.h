// Services for back ends of CPUs that need them; the RX back end needs neither.
#pragma once

#include <cstdint>

#include "objfile/elf/link/elf_link_backend.h"

namespace marlkit {

// Stores a value in the bit field that the relocation's own addend describes.
reloc_result oxl_elf_perform_complex_relocation(const object_file& file, mutable_byte_span contents,
                                                const elf_rela_record& reloc, uint64_t value);

// Turns the counts of GOT references that garbage collection has left into offsets in the GOT.
// The link hash table must be an ELF one.
void oxl_elf_gc_common_finalize_got_offsets(const object_file& output, link_info_record& info);

// That, and then the final link.
[[nodiscard]] bool oxl_elf_gc_common_final_link(object_file& output, link_info_record& info,
                                                elf_link_backend& backend);

}  // namespace marlkit
