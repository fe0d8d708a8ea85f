// The generic relocation codes that RX uses, each in one row: the RX type that stands for it in an
// object, how the assembler writes its field when it resolves the value itself, and what the
// assembler asks for when it chooses it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "objfile/core/reloc_code.h"
#include "objfile/rx/relocation_types.h"

namespace marlkit {

// How the assembler stores a value that it knows into the field.
enum class rx_code_use : uint8_t {
  none,             // it does not: the code only ever becomes a relocation
  data,             // in the order of data
  operand,          // little-endian, as the operands of instructions are
  negated_operand,  // the same, negated
};

// What the assembler looks for, with the size of the field: an instruction's operand of each kind,
// a branch's distance, a data value, or an offset from the small-data base at each scale.
enum rx_code_roles : uint8_t {
  rx_signed_operand = 1,
  rx_unsigned_operand = 2,
  rx_negated_operand = 4,
  rx_branch_distance = 8,
  rx_data_value = 16,
  rx_gp_offset = 32,
};

struct rx_code_row {
  reloc_code code;
  std::optional<rx_reloc_type> type;  // none: RX has no such relocation
  uint8_t size = 0;                   // of the field, in bytes; 0 is inside the opcode
  rx_code_use use = rx_code_use::none;
  uint8_t shift = 0;  // of the value, before it is stored
  uint8_t roles = 0;
  // For a small-data offset: what stores it once the linker has subtracted the base.
  reloc_code store = OXL_RELOC_NONE;
};

namespace rx_code_table {
using enum rx_code_use;
inline constexpr std::optional<rx_reloc_type> no_type;

// OXL_RELOC_NONE has no type: nobody may ask for a relocation that does nothing.
inline constexpr rx_code_row rows[] = {
    {OXL_RELOC_NONE, no_type, 0, operand, 0,
     rx_signed_operand | rx_unsigned_operand | rx_negated_operand | rx_data_value},
    {OXL_RELOC_8, R_RX_DIR8S, 1, operand, 0, rx_signed_operand | rx_data_value},
    {OXL_RELOC_16, R_RX_DIR16S, 2, data, 0, rx_data_value},
    {OXL_RELOC_24, R_RX_DIR24S, 3, data, 0, rx_data_value},
    {OXL_RELOC_32, R_RX_DIR32, 4, data, 0, rx_unsigned_operand | rx_data_value},
    {OXL_RELOC_RX_16_OP, R_RX_DIR16, 2, operand, 0, rx_signed_operand},
    {OXL_RELOC_RX_24_OP, no_type, 3, operand, 0, rx_signed_operand},
    {OXL_RELOC_RX_32_OP, R_RX_DIR32, 4, operand, 0, rx_signed_operand},
    {OXL_RELOC_RX_8U, R_RX_DIR8U, 1, operand, 0, rx_unsigned_operand},
    {OXL_RELOC_RX_16U, R_RX_DIR16U, 2, operand, 0, rx_unsigned_operand},
    {OXL_RELOC_RX_24U, R_RX_OV_24_UNS, 3, operand, 0, rx_unsigned_operand},
    {OXL_RELOC_RX_NEG8, R_RX_OV_8_NEG, 1, negated_operand, 0, rx_negated_operand},
    {OXL_RELOC_RX_NEG16, R_RX_OV_16_NEG, 2, negated_operand, 0, rx_negated_operand},
    {OXL_RELOC_RX_NEG24, R_RX_OV_24_NEG, 3, negated_operand, 0, rx_negated_operand},
    {OXL_RELOC_RX_NEG32, R_RX_OV_32_NEG, 4, negated_operand, 0, rx_negated_operand},
    // The assembler writes the three-bit distance itself.
    {OXL_RELOC_RX_DIR3U_PCREL, R_RX_DIR3U_PCREL, 0, none, 0, rx_branch_distance},
    {OXL_RELOC_8_PCREL, R_RX_DIR8S_PCREL, 1, operand, 0, rx_branch_distance},
    {OXL_RELOC_16_PCREL, R_RX_DIR16S_PCREL, 2, operand, 0, rx_branch_distance},
    {OXL_RELOC_24_PCREL, R_RX_DIR24S_PCREL, 3, operand, 0, rx_branch_distance},
    {OXL_RELOC_32_PCREL, no_type, 4, none, 0, rx_branch_distance},
    // A difference is stored as the data value of its size.
    {OXL_RELOC_RX_DIFF, R_RX_OV_DIFF},
    {OXL_RELOC_RX_GPRELB, R_RX_OV_GPRELB, 2, operand, 0, rx_gp_offset, OXL_RELOC_RX_ABS16U},
    {OXL_RELOC_RX_GPRELW, R_RX_OV_GPRELW, 2, operand, 1, rx_gp_offset, OXL_RELOC_RX_ABS16UW},
    {OXL_RELOC_RX_GPRELL, R_RX_OV_GPRELL, 2, operand, 2, rx_gp_offset, OXL_RELOC_RX_ABS16UL},
    {OXL_RELOC_RX_RELAX, R_RX_OV_RELAX},
    // For the relocation stack.
    {OXL_RELOC_RX_SYM, R_RX_SYM},
    {OXL_RELOC_RX_OP_SUBTRACT, R_RX_OPsub},
    {OXL_RELOC_RX_ABS8, R_RX_ABS8},
    {OXL_RELOC_RX_ABS16, R_RX_ABS16},
    {OXL_RELOC_RX_ABS32, R_RX_ABS32},
    {OXL_RELOC_RX_ABS16UL, R_RX_ABS16UL},
    {OXL_RELOC_RX_ABS16UW, R_RX_ABS16UW},
    {OXL_RELOC_RX_ABS16U, R_RX_ABS16U},
};

// Every code has its number and name in the core's list, which serves all targets and so cannot
// read this table. The codes of that list that only RX uses are those named OXL_RELOC_RX_; each of
// them must have its row here. A row can only name a code of the list, and a second row of a code
// would never be found.
struct core_code {
  reloc_code code;
  std::string_view name;
};

inline constexpr core_code core_codes[] = {
#define RX_CORE_CODE(name, number) {name, #name},
    OXL_RELOC_CODES(RX_CORE_CODE)
#undef RX_CORE_CODE
};

constexpr bool has_one_row(reloc_code code) {
  return std::ranges::count(rows, code, &rx_code_row::code) == 1;
}

static_assert(std::ranges::all_of(core_codes,
                                  [](const core_code& core) {
                                    return !core.name.starts_with("OXL_RELOC_RX_") ||
                                           has_one_row(core.code);
                                  }),
              "a code that only RX uses has no row");
static_assert(std::ranges::all_of(rows,
                                  [](const rx_code_row& row) { return has_one_row(row.code); }),
              "a code has two rows");

}  // namespace rx_code_table

// Null when RX does not use the code.
constexpr const rx_code_row* rx_code_row_of(reloc_code code) {
  for (const rx_code_row& row : rx_code_table::rows) {
    if (row.code == code)
      return &row;
  }
  return nullptr;
}

// Whether the code's field is a branch's distance inside the opcode.
constexpr bool rx_code_in_opcode(reloc_code code) {
  const rx_code_row* row = rx_code_row_of(code);
  return row && (row->roles & rx_branch_distance) != 0 && row->size == 0;
}

// The code of a field of `size` bytes in `role`; OXL_RELOC_NONE when there is none.
constexpr reloc_code rx_code_for(rx_code_roles role, unsigned size) {
  for (const rx_code_row& row : rx_code_table::rows) {
    if ((row.roles & role) != 0 && row.size == size)
      return row.code;
  }
  return OXL_RELOC_NONE;
}

// The small-data offset whose value is shifted right by `scale`.
constexpr reloc_code rx_gp_offset_code(unsigned scale) {
  for (const rx_code_row& row : rx_code_table::rows) {
    if ((row.roles & rx_gp_offset) != 0 && row.shift == scale)
      return row.code;
  }
  return OXL_RELOC_NONE;
}

}  // namespace marlkit
