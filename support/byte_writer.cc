#include "support/byte_writer.h"

namespace marlkit {
namespace {

constexpr unsigned leb128_group_bits = 7;
constexpr uint8_t leb128_more = 0x80;

template <class T>
void write_leb128(byte_writer& out, T value, size_t size) {
  for (size_t left = size; left > 0; --left, value >>= leb128_group_bits)
    out.u8((value & low_bits(leb128_group_bits)) | (left > 1 ? leb128_more : 0));
}

}  // namespace

size_t uleb128_size(uint64_t value) {
  return oxl_log2(value) / leb128_group_bits + 1;
}

size_t sleb128_size(int64_t value) {
  const auto magnitude = static_cast<uint64_t>(value < 0 ? ~value : value);
  return std::bit_width(magnitude) / leb128_group_bits + 1;
}

void byte_writer::uleb128(uint64_t value) {
  write_leb128(*this, value, uleb128_size(value));
}

void byte_writer::sleb128(int64_t value) {
  write_leb128(*this, value, sleb128_size(value));
}

void byte_writer::bytes(byte_span data) {
  out_.insert(out_.end(), data.begin(), data.end());
}

void byte_writer::c_string(std::string_view characters) {
  text(characters);
  u8(0);
}

void byte_writer::fill(size_t count, uint8_t value) {
  out_.resize(out_.size() + count, value);
}

void byte_writer::align(size_t alignment, uint8_t value) {
  fill(align_up(size(), alignment) - size(), value);
}

}  // namespace marlkit
