// Character classes, case folding and number parsing that do not depend on the locale.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace marlkit {

constexpr bool is_digit(int c) {
  return c >= '0' && c <= '9';
}
constexpr bool is_octal_digit(int c) {
  return c >= '0' && c <= '7';
}
constexpr bool is_upper(int c) {
  return c >= 'A' && c <= 'Z';
}
constexpr bool is_lower(int c) {
  return c >= 'a' && c <= 'z';
}
constexpr bool is_alpha(int c) {
  return is_upper(c) || is_lower(c);
}
constexpr bool is_alnum(int c) {
  return is_alpha(c) || is_digit(c);
}
constexpr bool is_blank(int c) {
  return c == ' ' || c == '\t';
}
constexpr bool is_space(int c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr bool is_print(int c) {
  return c >= ' ' && c <= '~';
}
constexpr char to_lower(char c) {
  return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char to_upper(char c) {
  return is_lower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

inline constexpr unsigned not_a_digit = 99;

// The value of a hexadecimal digit of either case, or not_a_digit.
constexpr unsigned hex_value(int c) {
  if (is_digit(c))
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return c >= 'A' && c <= 'F' ? c - 'A' + 10 : not_a_digit;
}

constexpr bool is_hex_digit(int c) {
  return hex_value(c) != not_a_digit;
}

std::string lower_case(std::string_view text);
std::string upper_case(std::string_view text);
bool equals_ignoring_case(std::string_view a, std::string_view b);
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix);

// The answer of `test` for each of the 256 values of a byte, for a loop that reads one entry in
// place of asking each question in turn.
template <class Test>
constexpr std::array<bool, 256> byte_table(Test test) {
  std::array<bool, 256> table{};
  for (size_t code = 0; code < table.size(); ++code)
    table[code] = test(static_cast<char>(code));
  return table;
}

inline bool contains(std::string_view text, char c) {
  return text.find(c) != std::string_view::npos;
}
inline bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

template <class T>
struct parsed_number {
  T value = 0;
  size_t length = 0;  // Characters used; 0 when the text does not begin with a number.
  bool overflow = false;
};

// These follow strtoull and strtoll: leading white space, a sign, a "0x" in base 16, the base
// chosen by the prefix when it is 0, and the nearest limit on overflow.
parsed_number<uint64_t> parse_unsigned(std::string_view text, unsigned base);
parsed_number<int64_t> parse_signed(std::string_view text, unsigned base);

}  // namespace marlkit
