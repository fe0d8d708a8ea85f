#include "support/format.h"

#include <fmt/printf.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <optional>

#include "support/ascii.h"

namespace marlkit {
namespace {

// One "%..." of a pattern, with any "*" resolved.
struct directive {
  std::string_view flags;
  bool negative_width = false;  // given by "*", which asks to justify to the left
  size_t width = 0;
  std::optional<size_t> precision;
  char conversion = '%';

  bool left_justified() const { return negative_width || contains(flags, '-'); }
};

constexpr bool is_flag(char c) {
  return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}

constexpr bool is_length_modifier(char c) {
  return c == 'h' || c == 'l' || c == 'L' || c == 'j' || c == 'z' || c == 't';
}

// Room for the longest number is made, the digits go straight in as with hexadecimal, and the
// rest is cut off.
template <std::integral T>
void append_decimal_digits(std::string& out, T value) {
  constexpr size_t longest = std::numeric_limits<T>::digits10 + 2;  // with a sign
  const size_t start = out.size();
  out.resize(start + longest);
  const char* const end = std::to_chars(&out[start], &out[start] + longest, value).ptr;
  out.resize(end - out.data());
}

class formatter {
 public:
  formatter(std::string& out, std::string_view pattern, format_args args)
      : out_(out), pattern_(pattern), args_(args) {}

  void run() {
    for (size_t percent; (percent = pattern_.find('%')) != std::string_view::npos;) {
      out_ += pattern_.substr(0, percent);
      pattern_.remove_prefix(percent + 1);
      convert(read_directive());
    }
    out_ += pattern_;
  }

 private:
  bool accept(char c) {
    const bool is_next = pattern_.starts_with(c);
    if (is_next)
      pattern_.remove_prefix(1);
    return is_next;
  }

  char take() {
    const char c = pattern_.front();
    pattern_.remove_prefix(1);
    return c;
  }

  // The characters from here on that pass the test.
  std::string_view take_while(bool (*passes)(char)) {
    size_t length = 0;
    while (length < pattern_.size() && passes(pattern_[length]))
      ++length;
    const std::string_view taken = pattern_.substr(0, length);
    pattern_.remove_prefix(length);
    return taken;
  }

  // A translation may ask for more arguments than there are.
  format_arg::value_type next_argument() {
    return used_ < args_.size() ? args_[used_++].value() : std::string_view();
  }

  static int64_t as_integer(const format_arg::value_type& argument) {
    return std::visit(
        []<class T>(T value) -> int64_t {
          if constexpr (std::is_integral_v<T>)
            return static_cast<int64_t>(value);
          return 0;
        },
        argument);
  }

  int64_t read_count() {
    if (accept('*'))
      return as_integer(next_argument());
    int64_t count = 0;
    for (const char digit : take_while([](char c) { return is_digit(c); }))
      count = count * 10 + (digit - '0');
    return count;
  }

  directive read_directive() {
    directive d;
    d.flags = take_while(is_flag);
    const int64_t width = read_count();
    d.negative_width = width < 0;
    d.width = std::abs(width);
    if (accept('.')) {
      if (const int64_t precision = read_count(); precision >= 0)
        d.precision = precision;
    }
    take_while(is_length_modifier);
    if (!pattern_.empty())
      d.conversion = take();
    return d;
  }

  void convert(const directive& d) {
    if (d.conversion == '%') {
      out_ += '%';
      return;
    }
    const format_arg::value_type argument = next_argument();
    if (const auto* text = std::get_if<std::string_view>(&argument))
      append_padded(d, text->substr(0, d.precision.value_or(text->size())));
    else if (d.conversion == 'c')
      append_padded(d, std::string(1, static_cast<char>(as_integer(argument))));
    else
      append_number(d, argument);
  }

  // {fmt} measures a text in columns of UTF-8, but names from a file are plain bytes.
  void append_padded(const directive& d, std::string_view text) {
    const size_t padding = d.width - std::min(d.width, text.size());
    const bool left_justified = d.left_justified();
    out_.append(left_justified ? 0 : padding, ' ');
    out_ += text;
    out_.append(left_justified ? padding : 0, ' ');
  }

  void append_number(const directive& d, const format_arg::value_type& number) {
    const bool is_plain = d.flags.empty() && d.width == 0 && !d.precision;
    if (is_plain &&
        std::visit([&](auto value) { return append_plain(d.conversion, value); }, number))
      return;
    std::string spelled = concat({"%", d.flags, d.negative_width ? "-" : ""});
    if (d.width != 0)
      append_decimal(spelled, static_cast<int64_t>(d.width));
    if (d.precision)
      append_decimal(spelled += '.', static_cast<int64_t>(*d.precision));

    const std::string_view fitting = std::holds_alternative<double>(number) ? "gGfFeE" : "diuoxX";
    spelled += contains(fitting, d.conversion) ? d.conversion : fitting.front();
    std::visit([&](auto value) { out_ += fmt::sprintf(spelled, value); }, number);
  }

  // The common directives without flags or width, as printf spells them: the conversion gives the
  // signedness and the argument its width. False for the others.
  template <class T>
  bool append_plain(char conversion, T value) {
    if constexpr (std::is_integral_v<T>) {
      const auto as_unsigned = static_cast<std::make_unsigned_t<T>>(value);
      switch (conversion) {
        case 'd':
        case 'i': append_decimal(out_, static_cast<std::make_signed_t<T>>(value)); return true;
        case 'u': append_decimal_digits(out_, as_unsigned); return true;
        case 'x': append_hex(out_, as_unsigned); return true;
        case 'X': append_upper_hex(out_, as_unsigned); return true;
        default: return false;
      }
    }
    return false;
  }

  std::string& out_;
  std::string_view pattern_;
  format_args args_;
  size_t used_ = 0;
};

// The text grows once and the digits go straight into it. Put together apart and then copied in,
// they would be read back as a word before the bytes that make it up had been stored.
void append_digits(std::string& out, uint64_t value, size_t min_digits, const char* digits) {
  const size_t count = std::max<size_t>(min_digits, (std::bit_width(value) + 3) / 4);
  out.resize(out.size() + count);
  fill_hex_digits(std::span(out).last(count), value, digits);
}

}  // namespace

void vformat_to(std::string& out, std::string_view pattern, format_args args) {
  formatter(out, pattern, args).run();
}

std::string vformat(std::string_view pattern, format_args args) {
  // Room for the usual arguments, so that the text is seldom moved while it grows.
  constexpr size_t room_for_argument = 16;
  std::string text;
  text.reserve(pattern.size() + room_for_argument * args.size());
  vformat_to(text, pattern, args);
  return text;
}

void vprint_to(FILE* stream, std::string_view pattern, format_args args) {
  put_to(stream, vformat(pattern, args));
}

void put_to(FILE* stream, std::string_view text) {
  if (!text.empty())
    std::fwrite(text.data(), 1, text.size(), stream);
}

void append_hex(std::string& out, uint64_t value, size_t min_digits) {
  append_digits(out, value, min_digits, lower_hex_digits);
}

void append_upper_hex(std::string& out, uint64_t value, size_t min_digits) {
  append_digits(out, value, min_digits, upper_hex_digits);
}

void append_decimal(std::string& out, int64_t value) {
  append_decimal_digits(out, value);
}

std::string concat(std::initializer_list<std::string_view> parts) {
  std::string whole;
  for (const std::string_view part : parts)
    whole += part;
  return whole;
}

}  // namespace marlkit
