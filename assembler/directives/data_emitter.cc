/*
 * Stores values at the current location in a form that depends on what is known of each. emit_expr
 * lets the listing watch the value and the call frame optimizer resize or drop it, and only then
 * reserves room and writes a constant, a wide integer or a fixup. LEB128 numbers are encoded at
 * once, and other LEB128 expressions wait in a fragment. On both paths make_usable replaces what
 * cannot be data, and widen gives numbers of any length one little-endian form. The DWARF 1
 * followers keep state between calls, so they must see values and strings in the order of
 * emission.
 */
#include "assembler/directives/data_emitter.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace marlkit::qs {
namespace {

constexpr uint8_t all_ones = 0xff;

struct expected_value {
  unsigned size;
  // Empty accepts any value of the right size, constant or not.
  std::optional<int64_t> number;

  bool matches(const expression& value, unsigned value_size) const {
    return value_size == size && (!number || (value.is_constant() && value.add_number == *number));
  }
};

// How a DWARF 1 compilation unit begins: its tag, a sibling attribute, then the name attribute.
constexpr expected_value dwarf1_unit_start[] = {{2, 0x11}, {2, 0x12}, {4, std::nullopt}, {2, 0x38}};

}  // namespace

void data_emitter::emit_expr(expression value, unsigned size) {
  if (listing.active()) {
    follow_dwarf1_lines(value, size);
    follow_dwarf1_file(value, size);
  }
  // No result means that nothing is stored for this value. Otherwise the answer replaces the size
  // in all that follows.
  const std::optional<int> shortened = call_frames_.check_eh_frame(value, static_cast<int>(size));
  if (!shortened)
    return;
  size = static_cast<unsigned>(*shortened);

  // Room can be taken here but not filled, so anything but the constant 0 is an error. The offset
  // moves even then, which keeps later offsets as the source implies.
  if (here.in_absolute_section()) {
    if (!value.is_constant() || value.add_number != 0)
      diag.bad("attempt to store value in absolute section");
    here.abs_section_offset += size;
    return;
  }

  make_usable(value);
  uint8_t* place = sections.frag_more(size);
  // A constant in more than 8 bytes, as from octa, takes the second branch, where it is extended.
  if (value.is_constant() && size <= sizeof(uint64_t)) {
    store_constant(place, static_cast<uint64_t>(value.add_number), size);
  } else if (value.is_constant() || value.is_bignum()) {
    store_wide(place, value, size);
  } else {
    // frag_now is read only after frag_more has returned, since the offset must be counted from
    // the fragment that holds the reserved bytes.
    frag& fragment = *here.frag_now;
    target_.cons_fix_new(fragment, static_cast<uint64_t>(place - fragment.bytes), size, value);
  }
}

void data_emitter::emit_bytes(byte_span bytes) {
  if (here.in_absolute_section())
    here.abs_section_offset += bytes.size();
  else
    sections.append_bytes(bytes);
}

// Reports what cannot be data, and puts a number in its place.
void data_emitter::make_usable(expression& value) {
  if (value.op == EXPR_ABSENT || value.op == EXPR_ILLEGAL) {
    diag.warn("zero assumed for missing expression");
    value = expression::constant(0);
  } else if (value.is_float()) {
    diag.bad("floating point number invalid");
    value = expression::constant(0);
  } else if (value.op == EXPR_REGISTER) {
    diag.warn("register value used as expression");
    value = expression::constant(value.add_number);
  }
}

// Warns only if the number fits neither as unsigned nor as signed. In one byte 255 and -1 both
// give 0xff silently, while 0x1ff gives 0xff with a warning.
void data_emitter::store_constant(uint8_t* place, uint64_t value, unsigned size) {
  unsigned bits = size * 8;
  uint64_t stored = value & low_bits(bits);
  if (stored != value && !fits_signed(static_cast<int64_t>(value), bits))
    diag.warn("value 0x%lx truncated to 0x%lx", value, stored);
  sections.md_number_to_chars(place, stored, size);
}

data_emitter::wide_integer data_emitter::widen(const expression& value) const {
  wide_integer number;
  auto append = [&](uint64_t part, size_t size) {
    size_t end = number.bytes.size();
    number.bytes.resize(end + size);
    store_uint(&number.bytes[end], size, part, byte_order::little);
  };
  bool negative = !value.is_unsigned && value.add_number < 0;
  if (value.is_constant()) {
    append(static_cast<uint64_t>(value.add_number), sizeof(uint64_t));
  } else {
    // For a bignum, add_number is the count of digits and the digits themselves lie in the parser,
    // so they must be fetched before another big number is parsed.
    const bignum& big = parser.generic_bignum;
    negative = big.negative;
    for (littlenum digit : std::span(big.digits).first(static_cast<size_t>(value.add_number)))
      append(digit, sizeof digit);
  }
  number.extension = negative ? all_ones : 0;
  return number;
}

void data_emitter::store_wide(uint8_t* place, const expression& value, unsigned size) {
  if (size % sizeof(littlenum) != 0)
    return diag.bad("bignum invalid");
  wide_integer number = widen(value);
  if (number.bytes.size() > size)
    diag.warn("bignum truncated to %d bytes", size);
  // This both cuts and extends: -1 as an octa starts as eight bytes of 0xff and gets eight more,
  // while 1 gets zeros. The reversal must come later, because the extension belongs at the most
  // significant end.
  number.bytes.resize(size, number.extension);
  if (chosen.target_big_endian)
    std::ranges::reverse(number.bytes);
  std::ranges::copy(number.bytes, place);
}

void data_emitter::emit_leb128_expr(expression value, leb128_kind kind) {
  make_usable(value);
  // The optimizer only follows a LEB128 value: it is never an advance that could be shortened.
  call_frames_.check_eh_frame(value, eh_frame_optimizer::leb128_size);

  if (value.is_constant() || value.is_bignum()) {
    output_big_leb128(widen(value), kind);
  } else {
    // The encoded length depends on the value, so room for the longest form is asked for until the
    // value is known.
    sections.frag_var({.kind = FRAG_LEB128,
                       .max_chars = max_leb128_size,
                       .amount = &symbols.make_expr_symbol(value),
                       .leb128_is_signed = kind == leb128_kind::sleb128});
  }
}

void data_emitter::output_big_leb128(wide_integer number, leb128_kind kind) {
  // Unsigned output takes the stored bits as they are: a constant -1 counts as 64 one bits and
  // needs ten bytes.
  if (kind == leb128_kind::uleb128)
    number.extension = 0;
  auto bit = [&](size_t index) {
    uint8_t byte = index / 8 < number.bytes.size() ? number.bytes[index / 8] : number.extension;
    return (byte >> (index % 8)) & 1;
  };

  // Drops the high bits that the extension would supply again. Unsigned 300 keeps 9 bits and
  // becomes ac 02. Signed 64 keeps 7, needs an eighth for the sign and becomes c0 00, while signed
  // -2 needs 2 in all and becomes 7e.
  size_t length = number.bytes.size() * 8;
  while (length > 0 && bit(length - 1) == (number.extension & 1))
    --length;
  if (kind == leb128_kind::sleb128)
    ++length;  // the sign

  constexpr size_t group_bits = leb128_group_bits;
  // Zero has no bits left but still needs one byte. The flag is set in all bytes except the last,
  // and the value bits below never reach it.
  byte_vector encoded(std::max<size_t>((length + group_bits - 1) / group_bits, 1),
                      leb128_more_follows);
  encoded.back() = 0;
  for (size_t index = 0; index < encoded.size() * group_bits; ++index)
    encoded[index / group_bits] |= static_cast<uint8_t>(bit(index) << (index % group_bits));
  emit_bytes(encoded);
}

// A row of the line table is the line number followed by a column of all ones.
void data_emitter::follow_dwarf1_lines(const expression& value, unsigned size) {
  std::optional<uint32_t> line = std::exchange(dwarf_line_, std::nullopt);
  if (here.now_seg->name != ".line" || !value.is_constant())
    return;
  if (size == 4 && value.add_number >= 0)
    dwarf_line_ = static_cast<uint32_t>(value.add_number);
  else if (line && size == 2 && (value.add_number == -1 || value.add_number == UINT16_MAX))
    listing.listing_source_line(*line);
}

void data_emitter::follow_dwarf1_file(const expression& value, unsigned size) {
  bool goes_on = here.now_seg->name == ".debug" &&
                 dwarf1_unit_start[dwarf_file_progress_].matches(value, size);
  // Progress is the index of the value expected next. The string flag is true only right after a
  // full match, so another value before the string clears it.
  dwarf_file_progress_ = goes_on ? dwarf_file_progress_ + 1 : 0;
  dwarf_file_string_ = dwarf_file_progress_ == std::size(dwarf1_unit_start);
  // Starting over also keeps the index inside the pattern for the next call.
  if (dwarf_file_string_)
    dwarf_file_progress_ = 0;
}

void data_emitter::string_emitted(std::string_view text) {
  // The flag is cleared even if the string is in another section, so no later string is mistaken
  // for the name.
  if (std::exchange(dwarf_file_string_, false) && here.now_seg->name == ".debug")
    listing.listing_source_file(text);
}

}  // namespace marlkit::qs
