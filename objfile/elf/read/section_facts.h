// What a section header says about its section, in the library's terms.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "objfile/elf/records.h"

namespace marlkit {

// The section flags that follow from the header's type and flags, and from the name.
uint32_t section_flags_from_header(const elf_shdr_record& header, std::string_view name);

// The load address of an allocated section, going by the segment that holds it.
uint64_t load_address_from_segments(const elf_shdr_record& header,
                                    std::span<const elf_phdr_record> segments);

}  // namespace marlkit
