// Strings from the string sections of an ELF file. Each section is read once, into the file's
// arena.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "objfile/elf/records.h"

namespace marlkit {

struct object_file;

// The string at an offset of the section with that index; a NUL follows it in memory. Offset 0 is
// always the empty string. An offset outside the section is reported.
[[nodiscard]] std::optional<std::string_view> oxl_elf_string_from_elf_section(
    object_file& file, uint32_t section_index, uint32_t offset);

// The name of one of the file's section headers.
[[nodiscard]] std::optional<std::string_view> elf_section_name(object_file& file,
                                                               const elf_shdr_record& header);

}  // namespace marlkit
