#include "objfile/rx/link/field.h"

#include <algorithm>
#include <array>

#include "objfile/core/section.h"
#include "objfile/elf/records.h"
#include "objfile/rx/relocation_codes.h"
#include "objfile/rx/relocation_types.h"

namespace marlkit {
namespace {

// For fields that may be read as signed or as unsigned.
constexpr rx_value_range either_range(unsigned bits) {
  return {signed_range(bits).least, unsigned_range(bits).most};
}

constexpr rx_field make_field(rx_value_source source = rx_value_source::none, uint8_t size = 0,
                              rx_field_layout layout = rx_field_layout::little,
                              rx_value_range range = {}, uint8_t scale_power = 0,
                              bool counts_elements = false) {
  return {source, size, layout, range, scale_power, counts_elements};
}

constexpr std::array<rx_field, elf_reloc_type_limit> fields = [] {
  using enum rx_value_source;
  using enum rx_field_layout;
  constexpr rx_value_range any;
  constexpr bool elements = true;

  std::array<rx_field, elf_reloc_type_limit> f;
#define RX_RELOC_FIELD(name, number, size, bits, mode, overflow, shift, field, ...) \
  f[name] = make_field field;
  RX_RELOC_TYPES(RX_RELOC_FIELD)
#undef RX_RELOC_FIELD
  return f;
}();

// Where the assembler writes a value that it knows, its code's row says again how wide the field is
// and how far the value is shifted. They must be those of the type that the linker fills, and so
// must the sign and, for data, the order.
constexpr bool agrees_with_its_type(const rx_code_row& row) {
  if (!row.type || row.use == rx_code_use::none)
    return true;
  const rx_field& field = fields[*row.type];
  const bool negated = field.source == rx_value_source::negated_symbol;
  const bool in_data_order = field.layout == rx_field_layout::data_order;
  return field.size == row.size && field.scale_power == row.shift &&
         negated == (row.use == rx_code_use::negated_operand) &&
         (row.use != rx_code_use::data || in_data_order);
}
static_assert(std::ranges::all_of(rx_code_table::rows, agrees_with_its_type),
              "a code's row and its type's field disagree");

// The assembler chooses a branch's form by the form's reach, and the linker checks the distance by
// the field of the form's relocation: the two must be the same.
constexpr bool reaches_as_its_field_holds(const rx_branch_form& form) {
  return std::ranges::any_of(rx_code_table::rows, [&](const rx_code_row& row) {
    if (row.code != form.code() || !row.type)
      return false;
    const rx_field& field = fields[*row.type];
    return field.scale_power == 0 && field.range.least == form.reach.least &&
           field.range.most == form.reach.most;
  });
}
static_assert(std::ranges::all_of(rx_branch_table::forms, reaches_as_its_field_holds),
              "a branch form reaches otherwise than its relocation's field holds");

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
    case rx_field_layout::low_three_bits: at[0] = rx_with_short_distance(at[0], value); break;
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
