/*
 * Folds, compares and parses ASCII text. Both parsers share scan_number, which collects sign,
 * magnitude, length and overflow in one pass; each then applies the sign and its own limit.
 */
#include "support/ascii.h"

#include <algorithm>
#include <limits>

namespace marlkit {
namespace {

struct scanned_number : parsed_number<uint64_t> {
  bool negative = false;
};

scanned_number scan_number(std::string_view text, unsigned base) {
  // Past the end this gives NUL, which is neither space, sign nor digit, so the scans below stop
  // there without a bounds check.
  const auto at = [text](size_t i) { return i < text.size() ? text[i] : '\0'; };
  scanned_number number;
  size_t next = 0;
  while (is_space(at(next)))
    ++next;
  if (at(next) == '+' || at(next) == '-')
    number.negative = at(next++) == '-';

  // The prefix counts only with a digit after it: "0xg" parses as the single digit 0, with length
  // 1.
  const bool hex_prefix =
      at(next) == '0' && to_lower(at(next + 1)) == 'x' && is_hex_digit(at(next + 2));
  if (hex_prefix && (base == 0 || base == 16)) {
    base = 16;
    next += 2;
  } else if (base == 0) {
    base = at(next) == '0' ? 8 : 10;
  }

  // Length is set only once a digit is consumed, so a lone "-" leaves it 0. Digits after an
  // overflow are still consumed and counted.
  for (; hex_value(at(next)) < base; number.length = ++next) {
    number.overflow |= __builtin_mul_overflow(number.value, base, &number.value);
    number.overflow |= __builtin_add_overflow(number.value, hex_value(at(next)), &number.value);
  }
  return number;
}

}  // namespace

std::string lower_case(std::string_view text) {
  std::string folded(text);
  std::ranges::transform(folded, folded.begin(), to_lower);
  return folded;
}

std::string upper_case(std::string_view text) {
  std::string folded(text);
  std::ranges::transform(folded, folded.begin(), to_upper);
  return folded;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, to_lower, to_lower);
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  // substr shortens to what is there, so a text shorter than the prefix compares unequal.
  return equals_ignoring_case(text.substr(0, prefix.size()), prefix);
}

parsed_number<uint64_t> parse_unsigned(std::string_view text, unsigned base) {
  const scanned_number number = scan_number(text, base);
  if (number.overflow)
    return {std::numeric_limits<uint64_t>::max(), number.length, true};
  // A minus sign wraps modulo 2^64 and is no overflow: "-1" gives the largest value.
  return {number.negative ? -number.value : number.value, number.length, false};
}

parsed_number<int64_t> parse_signed(std::string_view text, unsigned base) {
  const scanned_number number = scan_number(text, base);
  // The negative side reaches one further, so "-9223372036854775808" is accepted exactly.
  const uint64_t limit = uint64_t{std::numeric_limits<int64_t>::max()} + (number.negative ? 1 : 0);
  const bool overflow = number.overflow || number.value > limit;
  const uint64_t magnitude = overflow ? limit : number.value;
  return {static_cast<int64_t>(number.negative ? -magnitude : magnitude), number.length, overflow};
}

}  // namespace marlkit
