// Which value each RX relocation type stores, its range, and where its bits go.
#pragma once

#include "objfile/core/relocation.h"
#include "objfile/rx/branch_forms.h"
#include "objfile/rx/value_range.h"

namespace marlkit {

enum class rx_value_source : uint8_t {
  none,  // The type has no field, or the linker does not support it.
  symbol,
  negated_symbol,
  small_data_offset,  // The symbol's distance from "__gp".
  field_less_symbol,
  stack,
};

enum class rx_field_layout : uint8_t {
  little,
  big,
  data_order,  // Little-endian in code, whatever the order of data.
  file_order,
  reversed_file_order,
  low_three_bits,
  high_nibble,
  five_bits_in_one_byte,   // Bit 4 goes to bit 7, bits 3-0 stay.
  five_bits_in_two_bytes,  // Bits 4-2 end the first byte; bits 1 and 0 are bits 7 and 3 of the
                           // next.
};

struct rx_field {
  rx_value_source source = rx_value_source::none;
  uint8_t size = 0;  // The bytes that it touches.
  rx_field_layout layout = rx_field_layout::little;
  rx_value_range range;  // Of the value after scaling.
  uint8_t scale_power = 0;
  // A five-bit displacement counts whole elements, and its range bounds the offset in bytes: for
  // words, 63 lies past the top, 62, although 63 shifted is 31.
  bool counts_elements = false;

  // Where the distance of a branch counts from, before the field.
  uint64_t distance_from_opcode() const {
    return rx_opcode_before_field(layout == rx_field_layout::low_three_bits);
  }

  // Whether the value, before scaling, is in range.
  bool holds(int64_t value) const;
  // For the layouts of whole bytes.
  byte_order order_in(const section_record& section, byte_order file_order) const;
  // Stores the low bits of an already scaled value.
  void store(uint8_t* at, uint64_t value, byte_order order) const;
};

const rx_field& rx_field_of(uint32_t type);

}  // namespace marlkit
