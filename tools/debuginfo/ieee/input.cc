/*
 * Decodes numbers, names and expressions from the big-endian bytes of the records, moving one
 * shared position forward. The optional reads look ahead or step back, so a missing item leaves
 * its bytes for the next read, while the required reads are built on them and turn absence into a
 * failure. Expressions run on a small stack of values and take section addresses from the module.
 * Failures go through fail(), which sets the flag that at_end() also tests, so loops over the
 * input stop by themselves.
 */
#include "tools/debuginfo/ieee/input.h"

#include <algorithm>

#include "tools/debuginfo/ieee/codes.h"

namespace marlkit::debuginfo {

void ieee_input::warn(std::optional<size_t> position, const char* message) const {
  if (failed_)
    return;
  if (!position) {
    complain("%s: %s\n", module_.file_name, tr(message));
    return;
  }
  // The position may lie at or past the end, and the message then shows a zero byte.
  const unsigned byte = *position < bytes_.size() ? bytes_.data()[*position] : 0;
  complain("%s: 0x%lx: %s (0x%x)\n", module_.file_name, *position, tr(message), byte);
}

// The message has to go out before the flag is set, because warn() is silent once failed_ is true.
parse_failure ieee_input::fail(std::optional<size_t> position, const char* message) {
  warn(position, message);
  failed_ = true;
  return {};
}

void ieee_input::fail_at_end() {
  fail(std::nullopt, "unexpected end of debugging information");
}

uint8_t ieee_input::read_byte() {
  if (at_end())
    fail_at_end();
  return failed_ ? 0 : bytes_.u8();
}

// A first byte above last_long_number is not consumed, so the caller can try it as something else.
// In the long form the first byte minus long_number is the count of value bytes that follow.
std::optional<uint64_t> ieee_input::read_optional_number() {
  if (at_end() || bytes_.peek() > ieee::last_long_number)
    return std::nullopt;
  const uint8_t first = bytes_.u8();
  if (first <= ieee::largest_short_number)
    return first;
  const uint64_t value = bytes_.uint(first - ieee::long_number);
  if (bytes_.ok())
    return value;
  fail_at_end();
  return std::nullopt;
}

// The end is tested first so that it is reported as such. The "invalid number" failure after it
// then prints nothing.
uint64_t ieee_input::read_number() {
  if (at_end())
    fail_at_end();
  const std::optional<uint64_t> number = read_optional_number();
  if (!number)
    fail(position(), "invalid number");
  return number.value_or(0);
}

bool ieee_input::skip_optional_numbers(unsigned count) {
  while (count > 0 && read_optional_number())
    --count;
  return count == 0;
}

// Absent means that the first byte is no length, and the position goes back to it. Input that has
// already ended is a failure instead.
optional_name ieee_input::read_optional_id() {
  const size_t start = position();
  uint64_t length = read_byte();
  if (length == ieee::one_byte_length) {
    // The length bytes are read without a check for the end. A cut-off length or name shows up in
    // bytes_.ok() below.
    length = bytes_.u8();
  } else if (length == ieee::two_byte_length) {
    length = bytes_.u16();
  } else if (length > ieee::largest_short_number) {
    bytes_.seek(start);
    return std::nullopt;
  }
  const std::string_view name = as_text(bytes_.bytes(length));
  if (!bytes_.ok())
    fail_at_end();
  return failed_ ? std::nullopt : optional_name(name);
}

std::string_view ieee_input::read_id() {
  const optional_name name = read_optional_id();
  if (!name)
    fail(position(), "invalid string length");
  return name.value_or("");
}

// The value is pushed even after an overflow. That failure makes at_end() true, which ends the
// loop in read_expression().
void ieee_input::push_value(uint64_t value, size_t position, std::vector<uint64_t>& stack) {
  constexpr size_t stack_limit = 10;
  if (stack.size() == stack_limit)
    fail(position, "expression stack overflow");
  stack.push_back(value);
}

// An unsupported operator only brings a warning and leaves the stack as it was.
void ieee_input::apply_operator(uint8_t code, size_t position, std::vector<uint64_t>& stack) {
  if (code == ieee::section_address) {
    const uint64_t number = read_number();
    const auto section = std::ranges::find_if(module_.sections, [number](const ieee_section& each) {
      return static_cast<uint64_t>(each.target_index) == number;
    });
    if (section == module_.sections.end())
      fail(position, "unknown section");
    else
      push_value(section->address, position, stack);
  } else if (code != ieee::plus && code != ieee::minus) {
    warn(position, "unsupported IEEE expression operator");
  } else if (stack.size() < 2) {
    fail(position, "expression stack underflow");
  } else {
    const uint64_t right = stack.back();
    stack.pop_back();
    // The top of the stack is the right operand. Numbers 5 and 3 followed by minus leave 5 + (0 -
    // 3) = 2, with unsigned wraparound.
    stack.back() += code == ieee::plus ? right : 0 - right;
  }
}

// Evaluates postfix: 16, 4, plus leaves 20. A comma ends the expression and is consumed, while a
// record code ends it and stays for the next read. Exactly one value must remain.
uint64_t ieee_input::read_expression() {
  const size_t start = position();
  if (at_end())
    fail_at_end();
  std::vector<uint64_t> stack;
  while (!at_end() && bytes_.peek() < ieee::first_record_code) {
    const size_t item = position();
    if (const std::optional<uint64_t> number = read_optional_number())
      push_value(*number, item, stack);
    else if (const uint8_t code = read_byte(); code != ieee::comma)
      apply_operator(code, item, stack);
    else
      break;
  }
  if (stack.size() != 1)
    fail(start, "expression stack mismatch");
  // The flag is tested first because the stack can be empty after a failure.
  return failed_ ? 0 : stack.front();
}

// The record's name index is read and dropped, so callers cannot tell which variable the value
// belonged to.
uint64_t ieee_input::require_asn() {
  const size_t start = position();
  if (read_byte() != ieee::asn_record || read_byte() != ieee::variable_n)
    fail(start, "missing required ASN");
  read_number();
  return read_expression();
}

std::string_view ieee_input::require_atn65() {
  const size_t start = position();
  if (read_byte() != ieee::atn_record || read_byte() != ieee::variable_n)
    fail(start, "missing required ATN65");
  read_number();
  const uint64_t type_index = read_number();
  if (read_number() != ieee::string_attribute || type_index != 0)
    fail(start, "bad ATN65 record");
  return read_id();
}

}  // namespace marlkit::debuginfo
