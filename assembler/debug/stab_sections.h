// The sections that hold STABS entries, and the string section that goes with each.
#pragma once

#include <cstdint>
#include <string_view>

#include "assembler/layout/section_table.h"
#include "assembler/source_tracker.h"
#include "objfile/core/object_file.h"

namespace marlkit::qs {

inline constexpr std::string_view default_stab_section = ".stab";
inline constexpr unsigned stab_value_size = 4;

// All of an entry but its value.
struct stab_fields {
  std::string_view text = {};
  int64_t type = 0;
  int64_t other = 0;
  int64_t description = 0;
};

// Enters the named section and appends the fields; the caller appends the value. A new section
// first gets its header entry, which names the current source file.
void begin_stab_entry(section_table& sections, std::string_view section_name,
                      const stab_fields& fields, const source_tracker& tracker);

// Once the sections are sized: puts the entry count and the size of the strings into each header.
void complete_stab_headers(const object_file& output, const section_table& sections);

}  // namespace marlkit::qs
