// One encoded instruction before it goes into a fragment: its opcode and operand bytes, the
// operands that still need fixups, and what relaxation may do to it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "assembler/expr/expression.h"
#include "objfile/core/reloc_code.h"
#include "objfile/rx/branch_forms.h"
#include "support/bytes.h"

namespace marlkit::qs {

inline constexpr size_t rx_max_insn_size = 8;

// Bits are counted from the most significant one of the first byte. Replaces `width` of them, at
// most 8, by the low bits of `value`.
inline void set_opcode_bits(uint8_t* opcode, unsigned position, unsigned width, uint64_t value) {
  uint8_t* first = opcode + position / 8;
  const unsigned end = position % 8 + width;
  const size_t size = end > 8 ? 2 : 1;
  const unsigned shift = 8 * size - end;
  const uint64_t mask = low_bits(width) << shift;
  const uint64_t others = load_uint(first, size, byte_order::big) & ~mask;
  store_uint(first, size, others | (value << shift & mask), byte_order::big);
}

constexpr bool is_short_distance(int64_t distance) {
  return rx_short_branch_reach.holds(distance);
}

// The opcode has such a field for each displacement and immediate of variable length.
inline constexpr unsigned length_field_width = 2;

// How many bytes an immediate needs, and the code for that in its length field.
constexpr unsigned immediate_size(int64_t value) {
  unsigned size = 1;
  while (size < 4 && !fits_signed(value, 8 * size))
    ++size;
  return size;
}
constexpr unsigned immediate_length_code(unsigned size) {
  return size % 4;
}

struct rx_insn_fixup {
  expression value;
  uint8_t offset = 0;  // from the first byte
  uint8_t size = 0;    // 0 for a distance inside the opcode
  reloc_code code = OXL_RELOC_NONE;
  bool pcrel = false;
};

enum class rx_relax_kind : uint8_t { none, branch, immediate };

// The operand that relaxation may resize. It is always the last one.
struct rx_relax_entry {
  rx_relax_kind kind = rx_relax_kind::none;
  uint8_t field_position = 0;  // of an immediate's length field
  uint8_t value_offset = 0;    // of an immediate's bytes
};

struct rx_insn_image {
  std::array<uint8_t, rx_max_insn_size> bytes{};
  uint8_t size = 0;
  uint8_t n_fixups = 0;
  bool has_displacement = false;  // a long-form one, even if it takes no bytes
  rx_relax_entry relax;
  uint32_t link_relax = 0;  // RELAX_ flags: what the linker may shorten
  std::array<rx_insn_fixup, 2> fixup_slots;

  std::span<const rx_insn_fixup> fixups() const { return {fixup_slots.data(), n_fixups}; }

  // Relaxation would replace the relocation that an operator such as %gp has asked for.
  bool is_relaxable() const {
    return relax.kind != rx_relax_kind::none && fixups().back().value.reloc_word == 0;
  }

  // Operand bytes are little-endian, whatever the order of data.
  void append(int64_t value, unsigned count) {
    store_uint(&bytes[size], count, static_cast<uint64_t>(value), byte_order::little);
    size += count;
  }
};

}  // namespace marlkit::qs
