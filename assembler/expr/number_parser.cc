// Operands that begin with a digit: integers of any size, floating literals, and references to
// numbered and dollar labels. A letter behind the digits gives the radix; a leading 0 does not.
#include <algorithm>
#include <span>

#include "assembler/expr/expression_parser.h"
#include "support/ascii.h"

namespace marlkit::qs {
namespace {

constexpr char no_suffix = '\0';
constexpr size_t max_littlenums = 20;
constexpr size_t littlenums_in_constant = 4;

// From this many digits on, a number may need more than 64 bits.
constexpr size_t long_number_digits(unsigned radix) {
  switch (radix) {
    case 2: return 65;
    case 8: return 22;
    case 10: return 18;
    default: return 17;
  }
}

// 0 for a character that is no suffix. A lower-case "b" refers back to a label.
constexpr unsigned radix_of_suffix(char suffix) {
  if (suffix == 'B')
    return 2;
  switch (to_lower(suffix)) {
    case 'o':
    case 'q': return 8;
    case 'd': return 10;
    case 'h': return 16;
    default: return 0;
  }
}

bool is_hexadecimal_with_suffix(const char* text) {
  while (is_hex_digit(*text))
    ++text;
  return to_lower(*text) == 'h';
}

}  // namespace

expression expression_parser::zero_prefixed() {
  const char letter = cursor_.peek(1);
  if (letter == '.' || is_hexadecimal_with_suffix(cursor_.position()))
    return suffixed_number();

  cursor_.advance();
  if (is_digit(letter) || contains("DdOoQq", letter))
    return suffixed_number();
  if (letter == '$' || letter == 'f')
    return label_reference(0);
  if (cursor_.accept('x') || cursor_.accept('X'))
    return integer(16, no_suffix);
  if (contains("EeFGgr", letter)) {
    cursor_.advance();
    return floating(-to_lower(letter));
  }
  if (letter == 'b' && !is_digit(cursor_.peek(1)) && symbols_.labels.fb_label_defined(0))
    return label_reference(0);
  if (to_lower(letter) == 'b')
    cursor_.advance();
  return expression::constant(0);
}

expression expression_parser::suffixed_number() {
  const char* end = cursor_.position();
  bool has_exponent = false;
  for (; is_alnum(*end); ++end)
    has_exponent |= to_lower(*end) == 'e';

  const char suffix = end[-1];
  if (const unsigned radix = radix_of_suffix(suffix))
    return integer(radix, suffix);
  return has_exponent || *end == '.' ? floating(-1) : integer(10, no_suffix);
}

expression expression_parser::integer(unsigned radix, char suffix) {
  const char* start = cursor_.position();
  const char* end = start;
  uint64_t number = 0;
  for (; hex_value(*end) < radix; ++end)
    number = number * radix + hex_value(*end);

  expression value = expression::constant(static_cast<int64_t>(number));
  if (radix == 16 && *end == '_') {
    value = grouped_hexadecimal();
  } else {
    const std::string_view digits(start, end);
    cursor_.seek(end);
    if (digits.size() >= long_number_digits(radix))
      value = long_integer(digits, radix);
  }

  if (suffix != no_suffix)
    cursor_.accept(suffix);
  const char next = cursor_.peek();
  if (value.is_constant() && (next == 'b' || next == 'f' || next == '$'))
    return label_reference(static_cast<uint64_t>(value.add_number));
  return value;
}

// What does not fit into the digits is lost.
expression expression_parser::long_integer(std::string_view digits, unsigned radix) {
  generic_bignum = {};
  for (char c : digits) {
    uint32_t carry = hex_value(c);
    for (littlenum& digit : std::span(generic_bignum.digits).first(max_littlenums)) {
      carry += digit * radix;
      digit = static_cast<littlenum>(carry);
      carry >>= littlenum_bits;
    }
  }
  return from_littlenums(max_littlenums);
}

// Four words of 32 bits with underscores between them, the most significant first.
expression expression_parser::grouped_hexadecimal() {
  constexpr size_t digits_in_word = 8;
  constexpr size_t words_wanted = 4;
  generic_bignum = {};
  auto& digits = generic_bignum.digits;
  size_t words = 0;
  do {
    uint32_t word = 0;
    size_t length = 0;
    for (; is_hex_digit(cursor_.peek()); ++length)
      word = word << 4 | hex_value(cursor_.next());
    if (length > digits_in_word)
      diag_.bad("a bignum with underscores may not have more than 8 hex digits in any word");

    std::shift_right(digits.begin(), digits.end(), 2);
    digits[0] = static_cast<littlenum>(word);
    digits[1] = static_cast<littlenum>(word >> littlenum_bits);
    ++words;
  } while (cursor_.accept('_'));

  if (words != words_wanted)
    diag_.bad("a bignum with underscores must have exactly 4 words");
  return from_littlenums(std::min(2 * words, max_littlenums - 1));
}

// A plain constant after all, if the value of the lowest `count` digits fits one.
expression expression_parser::from_littlenums(size_t count) {
  const auto& digits = generic_bignum.digits;
  while (count > 0 && digits[count - 1] == 0)
    --count;
  if (count > littlenums_in_constant)
    return {.add_number = static_cast<int64_t>(count), .op = EXPR_BIG};

  uint64_t number = 0;
  while (count > 0)
    number = number << littlenum_bits | digits[--count];
  return expression::constant(static_cast<int64_t>(number));
}

// The cursor is on the "b", "f" or "$".
expression expression_parser::label_reference(uint64_t number) {
  const local_labels& labels = symbols_.labels;
  const char kind = cursor_.next();
  if (kind == 'b')
    return backward_reference(number);
  if (kind == 'f')
    return expression::symbol(
        symbols_.find_or_make(labels.fb_label_name(number, label_instance::next)));

  const label_instance which =
      labels.dollar_label_defined(number) ? label_instance::current : label_instance::next;
  return expression::symbol(symbols_.find_or_make(labels.dollar_label_name(number, which)));
}

expression expression_parser::backward_reference(uint64_t number) {
  asm_symbol* label = symbols_.find(symbols_.labels.fb_label_name(number, label_instance::current));
  if (label && label->is_defined())
    return expression::symbol(*label);
  diag_.bad("backward ref to unknown label \"%d:\"", number);
  return expression::constant(0);
}

// `marker` is -1, or the negated letter that announced the literal.
expression expression_parser::floating(int64_t marker) {
  std::optional<flonum> number = atof_generic(cursor_);
  if (!number)
    diag_.bad("bad floating-point constant: exponent overflow");
  generic_floating_point_number = std::move(number).value_or(flonum{});
  return {.add_number = marker, .op = EXPR_BIG};
}

}  // namespace marlkit::qs
