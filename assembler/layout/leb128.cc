/*
 * Encodes LEB128 numbers; sizes come from running the same encoder on a scratch buffer, so they
 * match what is written.
 */
#include "assembler/layout/leb128.h"

namespace marlkit::qs {

size_t sizeof_leb128(uint64_t value, leb128_kind kind) {
  uint8_t scratch[max_leb128_size];
  return output_leb128(scratch, value, kind);
}

size_t output_leb128(uint8_t* place, uint64_t value, leb128_kind kind) {
  constexpr uint8_t sign_bit = 0x40;
  const bool is_signed = kind == leb128_kind::sleb128;
  for (size_t size = 1;; ++size) {
    const auto group = static_cast<uint8_t>(value & leb128_group_mask);
    value = is_signed ? static_cast<uint64_t>(static_cast<int64_t>(value) >> leb128_group_bits)
                      : value >> leb128_group_bits;
    // What a reader would extend the number with if it ended here. Signed 63 fits in 0x3f, but 64
    // needs 0xc0 0x00.
    const uint64_t implied_rest = is_signed && (group & sign_bit) ? ~uint64_t{0} : 0;
    if (value == implied_rest) {
      *place = group;
      return size;
    }
    *place++ = group | leb128_more_follows;
  }
}

}  // namespace marlkit::qs
