// What can be asked about COFF sections and symbols. No registered target is of this family; one
// that is hangs these records on its files, and makes its symbols coff_symbols.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "objfile/core/object_file.h"

namespace marlkit {

// Entries refer to one another by position: a symbol takes one, and one more for each of its
// auxiliary entries.
struct coff_syment {
  uint64_t value = 0;
  int16_t section_number = 0;
  uint16_t type = 0;
  uint8_t storage_class = 0;
  uint8_t aux_count = 0;
};

struct coff_auxent {
  int64_t tag_index = 0;
  uint32_t function_size = 0;
  uint16_t line = 0;
  uint16_t size = 0;
  int64_t end_index = 0;  // The position behind the last member.
  std::array<uint16_t, 4> dimensions{};
  int64_t section_length = 0;
};

struct coff_native_symbol {
  coff_syment entry;
  std::vector<coff_auxent> aux_entries;
};

struct coff_line {
  uint32_t number = 0;
  uint64_t offset = 0;
};

struct coff_symbol : symbol_record {
  const coff_native_symbol* native = nullptr;  // Null unless the symbol was read from COFF.
  // The first entry stands for the function itself; a line numbered 0 ends the table.
  std::span<const coff_line> lines;
};

// A type word holds a base type in its low bits and derivations above them, outermost lowest.
struct coff_type_layout {
  unsigned base_mask = 0xf;
  unsigned base_shift = 4;
  unsigned derivation_mask = 0x30;
  unsigned derivation_shift = 2;
};

struct coff_file_data : file_format_data {
  coff_type_layout type_layout;
};

struct coff_comdat_record {
  std::string_view name;
  int64_t symbol = 0;
};

struct coff_section_data : section_format_data {
  const coff_comdat_record* comdat = nullptr;
};

// Each of these three gives null for what is not COFF.
const coff_file_data* coff_data(const object_file& file);
const coff_symbol* coff_symbol_from(const symbol_record& symbol);
const coff_comdat_record* oxl_coff_get_comdat_section(const object_file& file,
                                                      const section_record& section);

// "Invalid operation" when the symbol has no such entry.
[[nodiscard]] std::optional<coff_syment> oxl_coff_get_syment(const symbol_record& symbol);
[[nodiscard]] std::optional<coff_auxent> oxl_coff_get_auxent(const symbol_record& symbol,
                                                             size_t index);

}  // namespace marlkit
