// Type-safe printf-style formatting and printing.
//
// An argument's own type decides its width, so length modifiers ("%lx") may stand in a text but
// are not needed. Widths and precisions of "%s" count bytes.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace marlkit {

// One argument, borrowed for the duration of a call.
class format_arg {
 public:
  using value_type = std::variant<int32_t, uint32_t, int64_t, uint64_t, double, std::string_view>;

  template <std::integral T>
  format_arg(T number) : value_(widened(number)) {}
  template <class T>
  requires std::is_enum_v<T> format_arg(T code)
      : format_arg(static_cast<std::underlying_type_t<T>>(code)) {}
  format_arg(double number) : value_(number) {}
  format_arg(std::string_view text) : value_(text) {}
  format_arg(const std::string& text) : value_(std::string_view(text)) {}
  format_arg(const char* text) : value_(std::string_view(text ? text : "(null)")) {}

  const value_type& value() const { return value_; }

 private:
  template <class T>
  static auto widened(T number) {
    if constexpr (sizeof(T) > sizeof(int32_t))
      return std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>{number};
    else
      return +number;
  }

  value_type value_;
};

// A view of the arguments of one call, as in report(pattern, {args...}).
class format_args : public std::span<const format_arg> {
 public:
  format_args(std::initializer_list<format_arg> args) : span(args.begin(), args.size()) {}
  format_args(std::span<const format_arg> args) : span(args) {}
};

void vformat_to(std::string& out, std::string_view pattern, format_args args);
std::string vformat(std::string_view pattern, format_args args);
void vprint_to(FILE* stream, std::string_view pattern, format_args args);

template <class... Args>
void format_to(std::string& out, std::string_view pattern, const Args&... args) {
  vformat_to(out, pattern, {args...});
}

template <class... Args>
[[nodiscard]] std::string format(std::string_view pattern, const Args&... args) {
  return vformat(pattern, {args...});
}

// Write errors stay with the stream, for whoever closes it to find.
template <class... Args>
void print_to(FILE* stream, std::string_view pattern, const Args&... args) {
  vprint_to(stream, pattern, {args...});
}

template <class... Args>
void print(std::string_view pattern, const Args&... args) {
  vprint_to(stdout, pattern, {args...});
}

// The text as it is.
void put_to(FILE* stream, std::string_view text);
inline void put(std::string_view text) {
  put_to(stdout, text);
}

// For hot paths: no pattern is parsed.
void append_hex(std::string& out, uint64_t value, size_t min_digits = 1);
void append_upper_hex(std::string& out, uint64_t value, size_t min_digits = 1);
void append_decimal(std::string& out, int64_t value);

inline constexpr const char* lower_hex_digits = "0123456789abcdef";
inline constexpr const char* upper_hex_digits = "0123456789ABCDEF";

// Fills the field with the last hexadecimal digits of the value, and zeros before them. It is
// inline, as it is called for every few digits.
inline void fill_hex_digits(std::span<char> field, uint64_t value,
                            const char* digits = lower_hex_digits) {
  for (auto place = field.rbegin(); place != field.rend(); ++place, value >>= 4)
    *place = digits[value & 0xf];
}

// The texts one after another.
[[nodiscard]] std::string concat(std::initializer_list<std::string_view> parts);

}  // namespace marlkit
