/*
 * Reads decimal literals into binary numbers made of 16-bit digits, and multiplies such numbers.
 * atof_generic takes the sign, and read_magnitude accepts a special word or collects the text as
 * an integer and a power of ten. to_binary builds that integer digit by digit, then multiplies by
 * the power, or divides when the exponent is negative. Digits are stored lowest first without
 * zeros at the high end, so zero has none. The functions share no state but the cursor, which
 * moves past what each one reads.
 */
#include "assembler/expr/flonum.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/ascii.h"
#include "support/reversed.h"

namespace marlkit::qs {
namespace {

// A number halfway between two doubles has at most 768 significant digits.
constexpr size_t max_decimal_digits = 800;
// Bounds the work: power_of_ten needs at most 13 rounds, and the division at most 2050 steps.
constexpr int64_t max_decimal_exponent = 8191;
// What a quotient keeps at least: well over the 54 bits that rounding to a double looks at.
constexpr size_t quotient_littlenums = 6;

// The value is digits * 10^exponent.
struct decimal {
  std::string digits;  // the first one is not 0
  int64_t exponent = 0;
};

void drop_high_zeros(flonum& number) {
  while (!number.digits.empty() && number.digits.back() == 0)
    number.digits.pop_back();
}

void multiply_and_add(flonum& number, littlenum factor, littlenum addend) {
  uint32_t carry = addend;
  for (littlenum& digit : number.digits) {
    // Cannot overflow: 65535 * 65535 + 65535 is below 2^32. With no digits yet, only a nonzero
    // addend is stored, so zero stays empty.
    carry += uint32_t{digit} * factor;
    digit = static_cast<littlenum>(carry);
    carry >>= littlenum_bits;
  }
  if (carry != 0)
    number.digits.push_back(static_cast<littlenum>(carry));
}

void divide_rounding_down(flonum& number, littlenum divisor) {
  uint32_t rest = 0;
  for (littlenum& digit : reversed(number.digits)) {
    // Runs from the high end. `rest` is below the divisor, so each quotient fits one digit: 65536
    // / 10 carries 1 down and gives 6553.
    rest = rest << littlenum_bits | digit;
    digit = static_cast<littlenum>(rest / divisor);
    rest %= divisor;
  }
  drop_high_zeros(number);
}

flonum power_of_ten(uint64_t exponent) {
  flonum power{.digits = {1}};
  flonum square{.digits = {10}};
  // Squares once per bit: for 5, binary 101, the result is 10 * 10^4. The squaring after the last
  // bit is skipped, as it would be the largest product and go unused.
  for (; exponent != 0; exponent >>= 1) {
    if (exponent & 1)
      power = flonum_multip(power, square);
    if (exponent > 1)
      square = flonum_multip(square, square);
  }
  return power;
}

void divide_by_power_of_ten(flonum& number, uint64_t exponent) {
  // Dividing by 10^4 takes less than one littlenum away.
  const size_t fraction = exponent / 4 + 1 + quotient_littlenums;
  // Zeros below the digits, with the exponent lowered to match, keep the value and make room for
  // the quotient. An exponent of 3 adds 7: one that the division may use up and six that remain.
  number.digits.insert(number.digits.begin(), fraction, 0);
  number.exponent -= static_cast<int64_t>(fraction);
  for (; exponent >= 4; exponent -= 4)
    divide_rounding_down(number, 10000);
  for (; exponent > 0; --exponent)
    divide_rounding_down(number, 10);
}

// Takes a sign if there is one.
bool read_minus(line_cursor& cursor) {
  // Takes one sign at most: after a "+", a following "-" is left at the cursor.
  return !cursor.accept('+') && cursor.accept('-');
}

bool accept_word(line_cursor& cursor, std::string_view word) {
  if (!starts_with_ignoring_case(cursor.rest(), word))
    return false;
  cursor.advance(word.size());
  return true;
}

std::string_view read_digits(line_cursor& cursor) {
  const char* start = cursor.position();
  while (is_digit(cursor.peek()))
    cursor.advance();
  return {start, cursor.position()};
}

int64_t read_exponent(line_cursor& cursor) {
  if (!cursor.accept('e') && !cursor.accept('E'))
    return 0;
  constexpr int64_t beyond_any_text = int64_t{1} << 48;
  const bool negative = read_minus(cursor);
  int64_t exponent = 0;
  // The cap keeps the multiplication from overflowing, and is still far beyond the limit that
  // to_binary checks.
  for (char c : read_digits(cursor))
    exponent = std::min(exponent * 10 + hex_value(c), beyond_any_text);
  return negative ? -exponent : exponent;
}

decimal read_decimal(line_cursor& cursor) {
  decimal number{.digits = std::string(read_digits(cursor))};
  if (cursor.accept('.')) {
    std::string_view fraction = read_digits(cursor);
    // "2.50" gives the digits 25 and the exponent -1. A fraction of zeros alone becomes empty,
    // because npos + 1 is 0.
    fraction = fraction.substr(0, fraction.find_last_not_of('0') + 1);
    number.digits += fraction;
    number.exponent -= std::ssize(fraction);
  }
  number.exponent += read_exponent(cursor);

  // "0.0025" has the digits 00025 and the exponent -4, and becomes 25. If every digit is 0, the
  // whole string goes.
  number.digits.erase(0, number.digits.find_first_not_of('0'));
  if (number.digits.size() > max_decimal_digits) {
    // Each digit cut from the end raises the exponent by one, which keeps the magnitude.
    number.exponent += static_cast<int64_t>(number.digits.size() - max_decimal_digits);
    number.digits.resize(max_decimal_digits);
  }
  return number;
}

std::optional<flonum> to_binary(const decimal& number) {
  flonum result;
  // Tested before the exponent, so that 0e9999 is zero and not refused.
  if (number.digits.empty())
    return result;
  if (std::abs(number.exponent) > max_decimal_exponent)
    return std::nullopt;

  for (char c : number.digits)
    multiply_and_add(result, 10, static_cast<littlenum>(hex_value(c)));
  if (number.exponent >= 0)
    return flonum_multip(result, power_of_ten(static_cast<uint64_t>(number.exponent)));
  divide_by_power_of_ten(result, static_cast<uint64_t>(-number.exponent));
  return result;
}

std::optional<flonum> read_magnitude(line_cursor& cursor) {
  if (accept_word(cursor, "nan"))
    return flonum{.sign = flonum_sign::not_a_number};
  // The longer word goes first, or "inity" would be left behind.
  if (accept_word(cursor, "infinity") || accept_word(cursor, "inf"))
    return flonum{.sign = flonum_sign::plus_infinity};
  return to_binary(read_decimal(cursor));
}

}  // namespace

void flonum::negate() {
  switch (sign) {
    case flonum_sign::plus: sign = flonum_sign::minus; break;
    case flonum_sign::minus: sign = flonum_sign::plus; break;
    case flonum_sign::plus_infinity: sign = flonum_sign::minus_infinity; break;
    case flonum_sign::minus_infinity: sign = flonum_sign::plus_infinity; break;
    case flonum_sign::not_a_number: break;
  }
}

flonum flonum_multip(const flonum& left, const flonum& right) {
  if (!left.is_finite() || !right.is_finite())
    return {.sign = flonum_sign::not_a_number};

  flonum product{.digits = std::vector<littlenum>(left.digits.size() + right.digits.size()),
                 .exponent = left.exponent + right.exponent,
                 .sign = left.sign == right.sign ? flonum_sign::plus : flonum_sign::minus};
  for (size_t row = 0; row < left.digits.size(); ++row) {
    size_t column = row;
    uint32_t carry = 0;
    for (littlenum digit : right.digits) {
      // The largest sum is 65535 * 65535 + 2 * 65535, which is 2^32 - 1 and just fits.
      carry += uint32_t{left.digits[row]} * digit + product.digits[column];
      product.digits[column++] = static_cast<littlenum>(carry);
      carry >>= littlenum_bits;
    }
    product.digits[column] = static_cast<littlenum>(carry);
  }
  // The product may be one digit shorter than the space reserved: 2 * 3 gives 6 and a high 0. If a
  // factor is zero, all digits go.
  drop_high_zeros(product);
  return product;
}

std::optional<flonum> atof_generic(line_cursor& cursor) {
  const bool negative = read_minus(cursor);
  std::optional<flonum> number = read_magnitude(cursor);
  // The sign applies to infinity as well. When there is no result, the cursor has still moved past
  // the literal.
  if (number && negative)
    number->negate();
  return number;
}

}  // namespace marlkit::qs
