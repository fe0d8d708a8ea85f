// Floating values in the IEEE 754 single and double formats. Ties round away from zero.
#pragma once

#include <cstdint>
#include <optional>

#include "assembler/diagnostics.h"
#include "assembler/expr/flonum.h"
#include "assembler/input/line_cursor.h"
#include "support/bytes.h"

namespace marlkit::qs {

struct ieee_format {
  unsigned bits;
  unsigned exponent_bits;

  constexpr unsigned size() const { return bits / 8; }
};

inline constexpr ieee_format ieee_single{.bits = 32, .exponent_bits = 8};
inline constexpr ieee_format ieee_double{.bits = 64, .exponent_bits = 11};

// The bit pattern of `value`. One that is too large or too small is reported and becomes a NaN.
uint64_t gen_to_words(const flonum& value, ieee_format layout, diagnostics& diag);

// The same for the literal at the cursor. The cursor stays where it is when the literal's exponent
// is beyond all bounds.
uint64_t atof_ieee(line_cursor& cursor, ieee_format layout, diagnostics& diag);

// Why md_atof gave nothing. Not translated yet.
inline constexpr const char* unsupported_float_message =
    "Unrecognized or unsupported floating point constant";

// The bytes of the literal at the cursor, for the type letter 'f', 'd' or 'D'; else none.
std::optional<byte_vector> md_atof(char type, line_cursor& cursor, byte_order order,
                                   diagnostics& diag);

}  // namespace marlkit::qs
