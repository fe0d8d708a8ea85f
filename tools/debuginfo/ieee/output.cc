/*
 * Encodes records by appending bytes to a buffer. Each writing method returns the buffer, so a
 * record is one chain of calls in field order. Lengths and numbers take the shortest form that the
 * input side can decode. A name too long for any form is left out and its length remembered, which
 * lets the caller write everything and test once at the end. C++ records are gathered in a buffer
 * of their own, because their count has to come before them.
 */
#include "tools/debuginfo/ieee/output.h"

#include <bit>
#include <limits>

#include "support/byte_writer.h"
#include "tools/debuginfo/ieee/codes.h"

namespace marlkit::debuginfo {

ieee_buffer& ieee_buffer::byte(uint8_t value) {
  bytes_.push_back(value);
  return *this;
}

ieee_buffer& ieee_buffer::number(uint64_t value) {
  byte_writer out(bytes_, byte_order::big);
  // 0x1234 is 13 bits wide, so (13 + 7) / 8 gives 2 bytes, written as long_number + 2, 0x12, 0x34.
  // Zero has a width of 0 and needs the special case to get its one byte.
  const size_t size = value == 0 ? 1 : (std::bit_width(value) + 7) / 8;
  if (value > ieee::largest_short_number)
    out.u8(ieee::long_number + size);
  out.uint(size, value);
  return *this;
}

// Up to largest_short_number the length stands alone. Above that a marker byte announces a length
// of one byte, or of two from 256 characters on.
ieee_buffer& ieee_buffer::id(std::string_view name) {
  byte_writer out(bytes_, byte_order::big);
  // Neither length nor text is written here, so the record stays incomplete and overlong_name()
  // must be tested before the bytes are used.
  if (name.size() > std::numeric_limits<uint16_t>::max()) {
    overlong_name_ = overlong_name_.value_or(name.size());
    return *this;
  }
  if (name.size() > std::numeric_limits<uint8_t>::max()) {
    out.u8(ieee::two_byte_length);
    out.u16(name.size());
  } else {
    if (name.size() > ieee::largest_short_number)
      out.u8(ieee::one_byte_length);
    out.u8(name.size());
  }
  out.text(name);
  return *this;
}

// A length already remembered here wins over the other buffer's.
ieee_buffer& ieee_buffer::append(const ieee_buffer& other) {
  bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
  if (!overlong_name_)
    overlong_name_ = other.overlong_name_;
  return *this;
}

ieee_buffer& ieee_buffer::nn(uint32_t name_index, std::string_view name) {
  return byte(ieee::nn_record).number(name_index).id(name);
}

ieee_buffer& ieee_buffer::ty(uint32_t type_index, uint32_t name_index) {
  return byte(ieee::ty_record).number(type_index).byte(ieee::variable_n).number(name_index);
}

ieee_buffer& ieee_buffer::atn(uint32_t name_index, uint32_t type_index, uint64_t attribute) {
  byte(ieee::atn_record).byte(ieee::variable_n);
  return number(name_index).number(type_index).number(attribute);
}

// A size of 0 leaves the size of the block unsaid.
ieee_buffer& ieee_buffer::bb(uint8_t kind, std::string_view name) {
  return byte(ieee::bb_record).byte(kind).number(0).id(name);
}

ieee_buffer& ieee_buffer::be() {
  return byte(ieee::be_record);
}

// The model knows neither the kind of frame nor the registers pushed.
ieee_buffer& ieee_buffer::procedure(uint64_t attributes, uint32_t return_index) {
  return number(ieee::procedure_code).number(attributes).number(0).number(0).number(return_index);
}

// The count is written as given and is not compared with the number of indexes.
ieee_buffer& ieee_buffer::arguments(uint64_t count, std::span<const uint32_t> type_indexes) {
  constexpr uint64_t outermost_level = 0;
  number(count);
  for (const uint32_t index : type_indexes)
    number(index);
  return number(outermost_level);
}

// The value is a lone number, which read_expression() takes as a complete expression.
ieee_buffer& ieee_buffer::asn(uint32_t name_index, uint64_t value) {
  return byte(ieee::asn_record).byte(ieee::variable_n).number(name_index).number(value);
}

ieee_buffer& ieee_buffer::atn65(uint32_t name_index, std::string_view text) {
  return atn(name_index, ieee::builtin_unknown, ieee::string_attribute).id(text);
}

// The count must rise with each record added. The constructor comes through here too, so the
// category is included.
ieee_cxx_record& ieee_cxx_record::value(uint64_t number) {
  ++count_;
  records_.asn(name_index_, number);
  return *this;
}

ieee_cxx_record& ieee_cxx_record::text(std::string_view name) {
  ++count_;
  records_.atn65(name_index_, name);
  return *this;
}

// The NN record introduces the index, with an empty name, before the ATN record refers to it. A
// category, one more value and one string give a count of 3.
void ieee_cxx_record::write_to(ieee_buffer& out) const {
  out.nn(name_index_, "").atn(name_index_, ieee::builtin_unknown, ieee::procedure_misc_attribute);
  out.number(ieee::cxx_misc_id).number(count_).append(records_);
}

}  // namespace marlkit::debuginfo
