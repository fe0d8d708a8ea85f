#include "objfile/rx/link/field.h"

#include <array>

#include "objfile/core/section.h"
#include "objfile/elf/records.h"
#include "objfile/rx/relocation_types.h"

namespace marlkit {
namespace {

// For fields that may be read as signed or as unsigned.
constexpr rx_value_range either_range(unsigned bits) {
  return {signed_range(bits).least, unsigned_range(bits).most};
}

constexpr std::array<rx_field, elf_reloc_type_limit> fields = [] {
  using enum rx_value_source;
  using enum rx_field_layout;
  constexpr rx_value_range any;
  constexpr rx_value_range short_branch = rx_short_branch_reach;
  constexpr bool elements = true;

  std::array<rx_field, elf_reloc_type_limit> f;
  f[R_RX_DIR32] = {symbol, 4, data_order, any};
  f[R_RX_DIR24S] = {symbol, 3, data_order, signed_range(24)};
  f[R_RX_DIR16] = {symbol, 2, little, either_range(16)};
  f[R_RX_DIR16U] = {symbol, 2, little, unsigned_range(16)};
  f[R_RX_DIR16S] = {symbol, 2, data_order, either_range(16)};
  f[R_RX_DIR8U] = {symbol, 1, little, unsigned_range(8)};
  f[R_RX_DIR8S] = {symbol, 1, little, either_range(8)};
  f[R_RX_DIR24S_PCREL] = {symbol, 3, little, signed_range(24)};
  f[R_RX_DIR16S_PCREL] = {symbol, 2, little, signed_range(16)};
  f[R_RX_DIR8S_PCREL] = {symbol, 1, little, signed_range(8)};
  f[R_RX_DIR32_REV] = {symbol, 4, reversed_file_order, any};
  f[R_RX_DIR16_REV] = {symbol, 2, big, either_range(16)};
  f[R_RX_DIR3U_PCREL] = {symbol, 1, low_three_bits, short_branch};

  f[R_RX_OV_3_PCREL] = {symbol, 1, low_three_bits, short_branch};
  f[R_RX_OV_16_OP] = {symbol, 2, little, signed_range(16)};
  f[R_RX_OV_24_OP] = {symbol, 3, little, signed_range(24)};
  f[R_RX_OV_32_OP] = {symbol, 4, little, any};
  f[R_RX_OV_24_UNS] = {symbol, 3, little, unsigned_range(24)};
  f[R_RX_OV_8_NEG] = {negated_symbol, 1, little, signed_range(8)};
  f[R_RX_OV_16_NEG] = {negated_symbol, 2, little, signed_range(16)};
  f[R_RX_OV_24_NEG] = {negated_symbol, 3, little, signed_range(24)};
  f[R_RX_OV_32_NEG] = {negated_symbol, 4, little, any};
  f[R_RX_OV_DIFF] = {field_less_symbol, 4, file_order, any};
  f[R_RX_OV_GPRELB] = {small_data_offset, 2, little, unsigned_range(16)};
  f[R_RX_OV_GPRELW] = {small_data_offset, 2, little, unsigned_range(16), 1};
  f[R_RX_OV_GPRELL] = {small_data_offset, 2, little, unsigned_range(16), 2};

  f[R_RX_ABS32] = {stack, 4, little, any};
  f[R_RX_ABS24S] = {stack, 3, data_order, signed_range(24)};
  f[R_RX_ABS16] = {stack, 2, little, either_range(16)};
  f[R_RX_ABS16U] = {stack, 2, little, unsigned_range(16)};
  f[R_RX_ABS16S] = {stack, 2, data_order, signed_range(16)};
  f[R_RX_ABS8] = {stack, 1, little, either_range(8)};
  f[R_RX_ABS8U] = {stack, 1, little, unsigned_range(8)};
  f[R_RX_ABS8S] = {stack, 1, little, signed_range(8)};
  f[R_RX_ABS24S_PCREL] = f[R_RX_ABS24S];
  f[R_RX_ABS16S_PCREL] = f[R_RX_ABS16S];
  f[R_RX_ABS8S_PCREL] = f[R_RX_ABS8S];
  f[R_RX_ABS16UL] = {stack, 2, little, unsigned_range(16), 2};
  f[R_RX_ABS16UW] = {stack, 2, little, unsigned_range(16), 1};
  f[R_RX_ABS8UL] = {stack, 1, little, unsigned_range(8), 2};
  f[R_RX_ABS8UW] = {stack, 1, little, unsigned_range(8), 1};
  f[R_RX_ABS32_REV] = {stack, 4, big, any};
  f[R_RX_ABS16_REV] = {stack, 2, big, either_range(16)};

  f[R_RX_OV_ABS5p8B] = {stack, 1, five_bits_in_one_byte, unsigned_range(5)};
  f[R_RX_OV_ABS5p8W] = {stack, 1, five_bits_in_one_byte, unsigned_range(5), 1, elements};
  f[R_RX_OV_ABS5p8L] = {stack, 1, five_bits_in_one_byte, unsigned_range(5), 2, elements};
  f[R_RX_OV_ABS5p5B] = {stack, 2, five_bits_in_two_bytes, unsigned_range(5)};
  f[R_RX_OV_ABS5p5W] = {stack, 2, five_bits_in_two_bytes, unsigned_range(5), 1, elements};
  f[R_RX_OV_ABS5p5L] = {stack, 2, five_bits_in_two_bytes, unsigned_range(5), 2, elements};
  f[R_RX_OV_UIMM4p8] = {symbol, 1, high_nibble, unsigned_range(4)};
  f[R_RX_OV_UNEG4p8] = {negated_symbol, 1, high_nibble, unsigned_range(4)};
  return f;
}();

void set_bits(uint8_t& byte, uint8_t mask, uint64_t bits) {
  byte = (byte & ~mask) | (bits & mask);
}

}  // namespace

bool rx_field::holds(int64_t value) const {
  if (counts_elements)
    return value >= range.least << scale_power && value <= range.most << scale_power;
  return range.holds(value >> scale_power);
}

byte_order rx_field::order_in(const section_record& section, byte_order file_order) const {
  switch (layout) {
    case rx_field_layout::big: return byte_order::big;
    case rx_field_layout::data_order: return section.has(CODE) ? byte_order::little : file_order;
    case rx_field_layout::file_order: return file_order;
    case rx_field_layout::reversed_file_order:
      return file_order == byte_order::little ? byte_order::big : byte_order::little;
    default: return byte_order::little;
  }
}

void rx_field::store(uint8_t* at, uint64_t value, byte_order order) const {
  switch (layout) {
    case rx_field_layout::low_three_bits: set_bits(at[0], 0x07, value); break;
    case rx_field_layout::high_nibble: set_bits(at[0], 0xf0, value << 4); break;
    case rx_field_layout::five_bits_in_one_byte:
      set_bits(at[0], 0x0f, value);
      set_bits(at[0], 0x80, value << 3);
      break;
    case rx_field_layout::five_bits_in_two_bytes:
      set_bits(at[0], 0x07, value >> 2);
      set_bits(at[1], 0x80, value << 6);
      set_bits(at[1], 0x08, value << 3);
      break;
    default: store_uint(at, size, value, order);
  }
}

const rx_field& rx_field_of(uint32_t type) {
  return fields[type];
}

}  // namespace marlkit
