// LEB128 numbers, written straight into the bytes of a fragment.
#pragma once

#include <cstddef>
#include <cstdint>

#include "assembler/expr/frag.h"

namespace marlkit::qs {

enum class leb128_kind : uint8_t { uleb128 = 0, sleb128 = 1 };

// The form of a FRAG_LEB128 fragment's number.
inline leb128_kind leb128_kind_of(const frag& fragment) {
  return fragment.leb128_is_signed() ? leb128_kind::sleb128 : leb128_kind::uleb128;
}

inline constexpr size_t max_leb128_size = 10;

// Each byte holds seven bits of the number, the lowest first; its top bit says that more follow.
inline constexpr unsigned leb128_group_bits = 7;
inline constexpr uint8_t leb128_group_mask = 0x7f;
inline constexpr uint8_t leb128_more_follows = 0x80;

size_t sizeof_leb128(uint64_t value, leb128_kind kind);

// Returns the number of bytes written.
size_t output_leb128(uint8_t* place, uint64_t value, leb128_kind kind);

}  // namespace marlkit::qs
