// Groups the allocated sections of an output into segments.
#pragma once

#include <cstdint>
#include <span>

namespace marlkit {

struct link_info_record;
struct object_file;
struct section_record;

// Builds the segment map unless the file has one, drops excluded sections from it, and records the
// size of the program header table. `link` is null outside a link.
[[nodiscard]] bool _oxl_elf_map_sections_to_segments(object_file& file, link_info_record* link);

// The size that the program header table is expected to have, before there is a map.
uint64_t get_program_header_size(object_file& file, const link_info_record* link);

// The bytes in front of the first section. Fixes the program header size if it is still unknown.
uint64_t _oxl_elf_sizeof_headers(object_file& file, const link_info_record& link);

// Puts sections into the order that they have inside segments; equal ones keep their order.
void elf_sort_sections(std::span<section_record*> sections);

}  // namespace marlkit
