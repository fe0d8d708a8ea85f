// The state that call-frame instructions build: how to find the frame address (CFA) and the
// caller's registers at one code location.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/dwarf/register_names.h"

namespace marlkit::dwarf_dump {

enum class column_rule : uint8_t {
  unreferenced,
  undefined,
  same_value,
  in_register,
  at_offset,
  value_at_offset,
  expression,
  value_expression,
};

struct frame_column {
  column_rule rule = column_rule::unreferenced;
  int32_t offset = 0;  // from the CFA, or the number of the other register
};

// One CIE, or the FDE being shown.
struct cfi_chunk {
  size_t start = 0;  // of the CIE, in its section
  std::string_view augmentation;
  uint32_t code_factor = 0;
  int32_t data_factor = 0;
  uint32_t return_address_column = 0;
  uint8_t fde_encoding = 0;

  uint64_t location = 0;
  uint32_t cfa_register = 0;
  int32_t cfa_offset = 0;
  bool cfa_is_expression = false;
  std::vector<frame_column> columns;

  // Makes a column for the register, unless there can be no such register.
  bool frame_need_space(uint64_t number, const register_names& registers);
  void widen(size_t column_count);
};

void frame_display_headers(const cfi_chunk& chunk, const register_names& registers,
                           unsigned address_size);
void frame_display_row(const cfi_chunk& chunk, const register_names& registers,
                       unsigned address_size);

}  // namespace marlkit::dwarf_dump
