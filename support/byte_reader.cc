/*
 * Builds the reader's larger reads on claim, skip and u8, which check the bounds and record an
 * overrun, so little here tests for the end itself.
 */
#include "support/byte_reader.h"

#include <algorithm>

namespace marlkit {
namespace {

struct leb128 {
  uint64_t value = 0;
  unsigned bits = 0;
};

leb128 read_leb128(byte_reader& in) {
  leb128 number;
  uint8_t byte = 0;
  // Ends on truncated input too, because u8 then yields 0, whose top bit is clear.
  do {
    byte = in.u8();
    // A shift by 64 or more would be undefined, so later bytes are consumed but ignored.
    if (number.bits < 64) {
      number.value |= uint64_t{byte & 0x7fu} << number.bits;
      number.bits += 7;
    }
  } while (byte & 0x80);
  return number;
}

}  // namespace

uint64_t byte_reader::uint(size_t size) {
  const uint8_t* from = claim(size);
  return from ? load_uint(from, size, order_) : 0;
}

int64_t byte_reader::sint(size_t size) {
  return size == 0 ? 0 : sign_extend(uint(size), 8 * std::min<size_t>(size, 8));
}

uint64_t byte_reader::uleb128() {
  return read_leb128(*this).value;
}

int64_t byte_reader::sleb128() {
  const leb128 number = read_leb128(*this);
  // Ten bytes bring bits to 70, hence the cap. The single byte 0x7f has 7 bits and gives -1.
  return sign_extend(number.value, std::min(number.bits, 64u));
}

std::string_view byte_reader::c_string() {
  const std::string_view text = string_at(data_, offset_);
  // Without a NUL this asks for one byte too many, which makes ok() false.
  skip(text.size() + 1);
  return text;
}

byte_span byte_reader::bytes(uint64_t count) {
  const uint8_t* from = claim(count);
  return from ? byte_span(from, count) : byte_span();
}

byte_reader byte_reader::sub_reader(uint64_t count) {
  // Taken before skip moves the offset; skip gets the uncapped count so that a shortfall is
  // recorded.
  const byte_span part = rest().first(std::min<uint64_t>(count, remaining()));
  skip(count);
  return {part, order_};
}

std::string_view string_at(byte_span table, uint64_t offset) {
  if (offset >= table.size())
    return "";
  const std::string_view text = as_text(table.subspan(offset));
  return text.substr(0, text.find('\0'));
}

}  // namespace marlkit
