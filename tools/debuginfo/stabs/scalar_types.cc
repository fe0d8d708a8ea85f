// STABS has no descriptor for the ordinary scalar types: they are ranges with telling bounds.
#include <cstdint>
#include <limits>

#include "tools/debuginfo/stabs/stab_messages.h"
#include "tools/debuginfo/stabs/type_parser.h"

namespace marlkit::debuginfo {
namespace {

// The limits of the 8-byte integers, as compilers spell them.
constexpr std::string_view int64_lower_text = "01000000000000000000000;";
// The semicolon is part of the text, so a longer number that begins with the same digits does not
// match.
constexpr std::string_view int64_upper_text = "0777777777777777777777;";
constexpr std::string_view uint64_upper_text = "01777777777777777777777;";

// Whether a range names the very type being defined as its base, as type 1 does in "1=r1;0;127;".
// The same bounds can mean different types in the two cases.
enum class range_base { itself, another_type };

// Turns a bound such as -4 into the size 4. Unsigned arithmetic wraps, so no bound can overflow
// here.
uint32_t negated_size(int64_t bound) {
  return 0u - static_cast<uint32_t>(bound);
}

// 255 gives 1 byte, 65535 gives 2 and 4294967295 gives 4. Another limit, such as 100, gives
// nothing, and the type may then be a true subrange. The 8-byte limit does not fit an int64_t and
// is recognised by its text in parse_range_type.
std::optional<scalar_description> unsigned_with_limit(int64_t upper) {
  for (const uint32_t size : {1, 2, 4}) {
    if (upper == (int64_t{1} << (8 * size)) - 1)
      return unsigned_scalar(size);
  }
  return std::nullopt;
}

// The lower bound may come without its sign.
std::optional<scalar_description> signed_with_limits(debug_bounds bounds) {
  for (const uint32_t size : {1, 2, 4, 8}) {
    // For 2 bytes the magnitude is 32768: the upper bound must be 32767 and the lower -32768 or
    // 32768. The work is done unsigned because the magnitude for 8 bytes, 2^63, does not fit an
    // int64_t.
    const uint64_t magnitude = uint64_t{1} << (8 * size - 1);
    const auto lower = static_cast<uint64_t>(bounds.lower);
    if (static_cast<uint64_t>(bounds.upper) == magnitude - 1 &&
        (lower == magnitude || lower == 0 - magnitude))
      return signed_scalar(size);
  }
  return std::nullopt;
}

// The upper bound is -1 when it did not fit the compiler's own integers; only the name tells more.
scalar_description scalar_without_limit(optional_name name) {
  if (name == "long long int")
    return signed_scalar(8);
  return unsigned_scalar(name == "long long unsigned int" ? 8 : 4);
}

// The order of the tests matters, as later ones would also accept some of the earlier bounds. No
// result means that the bounds are not those of a known scalar.
std::optional<scalar_description> scalar_encoded_by(debug_bounds bounds, range_base base,
                                                    optional_name name) {
  const bool is_self_range = base == range_base::itself;
  const auto [lower, upper] = bounds;
  if (is_self_range && lower == 0 && upper == 0)
    return void_scalar;
  // The lower bound is a size in bytes here: 8 and 0 make a double on another base, but an 8-byte
  // complex type on the type itself.
  if (upper == 0 && lower > 0) {
    const auto size = static_cast<uint32_t>(lower);
    return is_self_range ? complex_scalar(size) : float_scalar(size);
  }
  // Must come before the general test for a lower bound of 0, which would take -1 for a size of
  // one byte.
  if (lower == 0 && upper == -1)
    return scalar_without_limit(name);
  // This is plain char. 127 is no unsigned limit, so the next test would find nothing for it.
  if (is_self_range && lower == 0 && upper == std::numeric_limits<int8_t>::max())
    return signed_scalar(1);
  // A negative upper bound is a size, so 0 and -4 make a 4-byte unsigned type.
  if (lower == 0)
    return upper < 0 ? unsigned_scalar(negated_size(upper)) : unsigned_with_limit(upper);
  // On another base, -8 is the one size accepted; -5 to 0 stays an ordinary subrange there.
  if (upper == 0 && (is_self_range || lower == -8))
    return unsigned_scalar(negated_size(lower));
  return signed_with_limits(bounds);
}

}  // namespace

// The text kept with the bound runs on to the end of the string, so callers compare its start. A
// number that overflows counts as 0 with the flag set, and its text is then the one trace of what
// it was.
std::optional<stab_type_parser::range_bound> stab_type_parser::parse_range_bound() {
  const std::string_view text = text_.rest();
  const parsed_number<uint64_t> number = parse_unsigned(text, 0);
  text_.take(number.length);
  if (!text_.accept(';'))
    return std::nullopt;
  return range_bound{text, number.overflow ? 0 : static_cast<int64_t>(number.value),
                     number.overflow};
}

debug_type stab_type_parser::parse_range_type(const definition& type) {
  const text_cursor start = text_;
  const std::optional<stab_type_number> index_number = parse_type_number();
  if (!index_number)
    return nullptr;
  const auto base = *index_number == type.number ? range_base::itself : range_base::another_type;
  debug_type index = nullptr;
  // An '=' means that the base is defined on the spot. The cursor goes back so that parse_type
  // reads the number together with its definition. With such a base the bounds are not tried as a
  // scalar's.
  if (text_.peek() == '=') {
    text_ = start;
    index = parse_type();
    if (!index)
      return nullptr;
  }

  text_.accept(';');
  const std::optional<range_bound> lower = parse_range_bound();
  const std::optional<range_bound> upper = lower ? parse_range_bound() : std::nullopt;
  if (!upper)
    return bad_stab(start.rest());
  if (!index && lower->text.starts_with(int64_lower_text) &&
      upper->text.starts_with(int64_upper_text))
    return make_scalar_type(context_, signed_scalar(8));
  // An overflowed bound also has the value 0, so the flag must be checked as well.
  if (!index && lower->value == 0 && !lower->overflowed &&
      upper->text.starts_with(uint64_upper_text))
    return make_scalar_type(context_, unsigned_scalar(8));
  if (lower->overflowed || upper->overflowed)
    warn_stab(start.rest(), "numeric overflow");

  const debug_bounds bounds{lower->value, upper->value};
  if (const auto scalar = index ? std::nullopt : scalar_encoded_by(bounds, base, type.name))
    return make_scalar_type(context_, *scalar);
  // A type that is its own base has no other type to be a range of.
  if (base == range_base::itself)
    return bad_stab(start.rest());
  // The base is looked up this late because a scalar does not need it.
  if (!index)
    index = tables_.find_type(*index_number);
  if (!index) {
    warn_stab(start.rest(), "missing index type");
    index = make_scalar_type(context_, signed_scalar(4));
  }
  return context_.make_range_type(index, bounds);
}

// A sign letter, an optional letter for the use, then width, offset and bit count.
debug_type stab_type_parser::parse_sun_builtin_type() {
  const std::string_view start = text_.rest();
  const char sign = text_.take();
  if (sign != 's' && sign != 'u')
    return bad_stab(start);
  text_.accept_any("cbv");
  // Width and offset are read past and dropped, as the size comes from the bit count: "s4;0;32;"
  // is a signed type of 32 / 8 = 4 bytes.
  if (!parse_number_through(';') || !parse_number_through(';'))
    return bad_stab(start);
  const uint64_t bits = parse_number();
  text_.accept(';');
  if (bits == 0)
    return context_.make_void_type();
  return context_.make_int_type(static_cast<uint32_t>(bits / 8),
                                sign == 'u' ? signedness::is_unsigned : signedness::is_signed);
}

// Reads a class and a size in bytes: "1;4;" makes a 4-byte float and "3;8;" an 8-byte complex
// type. Whatever follows the second semicolon is left unread.
debug_type stab_type_parser::parse_sun_floating_type() {
  constexpr uint64_t first_complex_class = 3;
  constexpr uint64_t last_complex_class = 5;
  const std::string_view start = text_.rest();
  const std::optional<uint64_t> float_class = parse_number_through(';');
  const std::optional<uint64_t> bytes = float_class ? parse_number_through(';') : std::nullopt;
  if (!bytes)
    return bad_stab(start);
  const auto size = static_cast<uint32_t>(*bytes);
  if (*float_class >= first_complex_class && *float_class <= last_complex_class)
    return context_.make_complex_type(size);
  return context_.make_float_type(size);
}

}  // namespace marlkit::debuginfo
