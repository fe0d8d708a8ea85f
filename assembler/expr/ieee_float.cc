#include "assembler/expr/ieee_float.h"

#include <bit>

namespace marlkit::qs {
namespace {

// The value is bits * 2^(exponent - 63), with the top bit set.
struct normalized {
  uint64_t bits;
  int64_t exponent;
};

normalized normalize(const flonum& value) {
  const auto digit_from_top = [&](size_t index) -> uint64_t {
    return index < value.digits.size() ? value.digits[value.digits.size() - 1 - index] : 0;
  };
  constexpr size_t littlenums_in_bits = 4;
  uint64_t bits = 0;
  for (size_t index = 0; index < littlenums_in_bits; ++index)
    bits = bits << littlenum_bits | digit_from_top(index);

  const int zeros = std::countl_zero(value.digits.back());
  return {bits << zeros | digit_from_top(littlenums_in_bits) >> (littlenum_bits - zeros),
          (value.exponent + std::ssize(value.digits)) * littlenum_bits - zeros - 1};
}

// The top `count` bits, rounded up if the next one is set.
uint64_t rounded_top_bits(uint64_t bits, int64_t count) {
  return count < 0 ? 0 : ((bits >> (63 - count)) + 1) >> 1;
}

unsigned fraction_bits(ieee_format layout) {
  return layout.bits - 1 - layout.exponent_bits;
}

uint64_t not_a_number(ieee_format layout) {
  return low_bits(layout.bits - 1);
}

uint64_t invalid_number(ieee_format layout, diagnostics& diag) {
  diag.bad("cannot create floating-point number");
  return not_a_number(layout);
}

// Down to this biased exponent a value that is too small becomes zero; below, it is an error.
int64_t lowest_exponent(ieee_format layout) {
  return 2 * int64_t{layout.exponent_bits} - layout.bits - 14;
}

// None when the value is out of range. A carry from rounding moves into the exponent by itself.
std::optional<uint64_t> encode_magnitude(const flonum& value, ieee_format layout) {
  const auto infinite_exponent = static_cast<int64_t>(low_bits(layout.exponent_bits));
  const unsigned fraction = fraction_bits(layout);
  if (!value.is_finite())
    return static_cast<uint64_t>(infinite_exponent) << fraction;
  if (value.digits.empty())
    return 0;

  const normalized number = normalize(value);
  const int64_t biased = number.exponent + infinite_exponent / 2;
  if (biased >= infinite_exponent || biased < lowest_exponent(layout))
    return std::nullopt;
  if (biased <= 0)
    return rounded_top_bits(number.bits, fraction + biased);
  // The hidden bit adds the 1 that is left out of the exponent here.
  return (static_cast<uint64_t>(biased - 1) << fraction) +
         rounded_top_bits(number.bits, fraction + 1);
}

}  // namespace

uint64_t gen_to_words(const flonum& value, ieee_format layout, diagnostics& diag) {
  if (value.sign == flonum_sign::not_a_number)
    return not_a_number(layout);
  const std::optional<uint64_t> magnitude = encode_magnitude(value, layout);
  if (!magnitude)
    return invalid_number(layout, diag);
  const bool negative =
      value.sign == flonum_sign::minus || value.sign == flonum_sign::minus_infinity;
  return uint64_t{negative} << (layout.bits - 1) | *magnitude;
}

uint64_t atof_ieee(line_cursor& cursor, ieee_format layout, diagnostics& diag) {
  const char* start = cursor.position();
  if (const std::optional<flonum> value = atof_generic(cursor))
    return gen_to_words(*value, layout, diag);
  cursor.seek(start);
  return invalid_number(layout, diag);
}

std::optional<byte_vector> md_atof(char type, line_cursor& cursor, byte_order order,
                                   diagnostics& diag) {
  if (type != 'f' && type != 'd' && type != 'D')
    return std::nullopt;
  const ieee_format layout = type == 'f' ? ieee_single : ieee_double;
  byte_vector bytes(layout.size());
  store_uint(bytes.data(), bytes.size(), atof_ieee(cursor, layout, diag), order);
  return bytes;
}

}  // namespace marlkit::qs
