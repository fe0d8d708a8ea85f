// The RX branches to a label, each in all its forms: the opcode, the length, the field of the
// distance, how far that reaches, and so its relocation. The assembler's instruction forms and its
// relaxation, the linker's shortening and the relocator all read this table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "objfile/core/reloc_code.h"
#include "objfile/rx/relocation_codes.h"
#include "objfile/rx/value_range.h"

namespace marlkit {

// A one-byte branch holds its distance, modulo 8, in the low three bits of its opcode.
inline constexpr rx_value_range rx_short_branch_reach{3, 10};
inline constexpr uint8_t rx_short_distance_mask = 0x07;

// The opcode with the low bits of `distance` in its field.
constexpr uint8_t rx_with_short_distance(uint8_t opcode, uint64_t distance) {
  return static_cast<uint8_t>((opcode & ~rx_short_distance_mask) |
                              (distance & rx_short_distance_mask));
}

// The distance of the reach that the field of `opcode` holds modulo 8.
constexpr uint32_t rx_short_distance_of(uint8_t opcode) {
  const auto least = static_cast<uint32_t>(rx_short_branch_reach.least);
  return least + ((opcode & rx_short_distance_mask) + 8 - least) % 8;
}

// The two-byte conditional branch holds its condition in the low four bits of its first byte, and
// the opposite condition differs from it only in the lowest.
inline constexpr uint8_t rx_condition_mask = 0x0f;

constexpr uint8_t rx_with_opposite_condition(uint8_t opcode) {
  return static_cast<uint8_t>(opcode ^ 1);
}

// A distance counts from the opcode: the byte that holds the field, or the one in front of it.
constexpr uint64_t rx_opcode_before_field(bool field_in_opcode) {
  return field_in_opcode ? 0 : 1;
}

// In the order of the classes that the assembler's relaxation tells apart by the first byte.
enum class rx_branch_family : uint8_t { bra, beq, bne, bsr, bcnd };

struct rx_branch_form {
  rx_branch_family family;
  uint8_t opcode;  // for bcnd, with the condition 0 in its low four bits
  uint8_t length;
  uint8_t field_bytes;  // 0 when the distance is in the opcode
  rx_value_range reach;

  constexpr bool holds_distance_in_opcode() const { return field_bytes == 0; }
  // Of the distance, when the assembler leaves it to the linker.
  constexpr reloc_code code() const { return rx_code_for(rx_branch_distance, field_bytes); }
};

namespace rx_branch_table {
using enum rx_branch_family;

// Shortest first within a family.
// clang-format off
inline constexpr rx_branch_form forms[] = {
    {bra,  0x08, 1, 0, rx_short_branch_reach},
    {bra,  0x2e, 2, 1, signed_range(8)},
    {bra,  0x38, 3, 2, signed_range(16)},
    {bra,  0x04, 4, 3, signed_range(24)},
    {beq,  0x10, 1, 0, rx_short_branch_reach},
    {beq,  0x20, 2, 1, signed_range(8)},
    {beq,  0x3a, 3, 2, signed_range(16)},
    {bne,  0x18, 1, 0, rx_short_branch_reach},
    {bne,  0x21, 2, 1, signed_range(8)},
    {bne,  0x3b, 3, 2, signed_range(16)},
    {bsr,  0x39, 3, 2, signed_range(16)},
    {bsr,  0x05, 4, 3, signed_range(24)},
    {bcnd, 0x20, 2, 1, signed_range(8)},
};
// clang-format on

inline constexpr size_t family_count = static_cast<size_t>(bcnd) + 1;
inline constexpr size_t longest_length = 4;

// Relaxation looks a branch up on every pass, so these are indexes, made once.
inline constexpr auto by_length = [] {
  std::array<std::array<const rx_branch_form*, longest_length + 1>, family_count> index{};
  for (const rx_branch_form& form : forms)
    index[static_cast<size_t>(form.family)][form.length] = &form;
  return index;
}();

// The distance of a one-byte form, and the condition of bcnd, are not part of the opcode that the
// table gives. The first form that a byte matches is its own. The index holds positions in forms,
// not addresses: a sanitizer build that keeps null checks cannot test an address in a constant.
inline constexpr uint8_t no_form = 0xff;
static_assert(std::size(forms) < no_form, "a position in the forms must fit the index");
inline constexpr auto by_first_byte = [] {
  std::array<uint8_t, 256> index{};
  for (unsigned byte = 0; byte < index.size(); ++byte) {
    index[byte] = no_form;
    for (std::size_t position = 0; position < std::size(forms); ++position) {
      const rx_branch_form& form = forms[position];
      const unsigned variable_bits = form.holds_distance_in_opcode() ? rx_short_distance_mask
                                     : form.family == bcnd           ? rx_condition_mask
                                                                     : 0;
      if ((byte & ~variable_bits) == form.opcode) {
        index[byte] = static_cast<uint8_t>(position);
        break;
      }
    }
  }
  return index;
}();

}  // namespace rx_branch_table

// The form of that length; a family has at most one.
constexpr const rx_branch_form* rx_find_branch(rx_branch_family family, unsigned length) {
  return length <= rx_branch_table::longest_length
             ? rx_branch_table::by_length[static_cast<size_t>(family)][length]
             : nullptr;
}

constexpr const rx_branch_form& rx_branch(rx_branch_family family, unsigned length) {
  return *rx_find_branch(family, length);
}

// The longest form, which the others are made from by shortening.
constexpr const rx_branch_form& rx_longest_branch(rx_branch_family family) {
  unsigned length = rx_branch_table::longest_length;
  while (!rx_find_branch(family, length))
    --length;
  return rx_branch(family, length);
}

// Whether a byte begins a branch to a label.
constexpr bool rx_begins_branch(uint8_t opcode) {
  return rx_branch_table::by_first_byte[opcode] != rx_branch_table::no_form;
}

// The form that a branch's first byte belongs to; null if it is no branch to a label.
constexpr const rx_branch_form* rx_branch_of_opcode(uint8_t opcode) {
  return rx_begins_branch(opcode) ? &rx_branch_table::forms[rx_branch_table::by_first_byte[opcode]]
                                  : nullptr;
}

// Whether a byte begins the two-byte conditional branch, under any condition: the two-byte beq, bne
// and bra are that branch under the conditions 0, 1 and 14.
constexpr bool rx_begins_two_byte_condition(uint8_t opcode) {
  return (opcode & ~rx_condition_mask) == rx_branch(rx_branch_family::bcnd, 2).opcode;
}

}  // namespace marlkit
