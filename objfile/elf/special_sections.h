// The section names that imply an ELF type and flags, and the type implied by section flags.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "objfile/core/section.h"

namespace marlkit {

// What may follow a row's prefix in a name that matches it.
enum class name_continuation {
  nothing,
  anything,
  dot,     // nothing, or a dot and then anything
  suffix,  // anything that ends with the row's suffix
};

struct elf_special_section {
  std::string_view prefix;
  name_continuation continuation;
  uint32_t type;
  uint64_t flags = 0;
  std::string_view suffix = {};
};

// The first row of `table` that matches the name, or null.
const elf_special_section* _oxl_elf_get_special_section(std::string_view name,
                                                        std::span<const elf_special_section> table,
                                                        bool uses_rela);

// The row for a section's name, from the back end's table or else the library's; null if none.
const elf_special_section* _oxl_elf_get_sec_type_attr(const object_file& file,
                                                      const section_record& section);

// SHT_NOBITS for allocated space that nothing is loaded into, else SHT_PROGBITS.
uint32_t oxl_elf_get_default_section_type(section_flags flags);

}  // namespace marlkit
