// Binary floating numbers of any precision, and the conversion of decimal literals into them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "assembler/input/line_cursor.h"

namespace marlkit::qs {

// One digit of a big number.
using littlenum = uint16_t;
inline constexpr unsigned littlenum_bits = 16;

enum class flonum_sign : char {
  not_a_number = 0,
  plus = '+',
  minus = '-',
  plus_infinity = 'P',
  minus_infinity = 'N',
};

// The value is the sum of digits[i] * 65536^(exponent + i).
struct flonum {
  std::vector<littlenum> digits;  // the last one is not 0; none for zero
  int64_t exponent = 0;
  flonum_sign sign = flonum_sign::plus;

  bool is_finite() const { return sign == flonum_sign::plus || sign == flonum_sign::minus; }
  void negate();
};

// The exact product; not a number unless both are finite.
flonum flonum_multip(const flonum& left, const flonum& right);

// Takes the literal at the cursor: a sign, then digits with a point and an exponent, or "inf",
// "infinity" or "nan". The result is exact, or cut off far below the precision of a double.
// None when a power of ten beyond 10^8191 or 10^-8191 would be needed.
std::optional<flonum> atof_generic(line_cursor& cursor);

}  // namespace marlkit::qs
