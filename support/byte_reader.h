// The bounded reader through which bytes from a file are taken apart. It borrows its bytes.
// A read past the end yields zeros, leaves the reader at the end and turns ok() false for good,
// so a caller may read a whole record and check once.
#pragma once

#include "support/bytes.h"

namespace marlkit {

class byte_reader {
 public:
  byte_reader() = default;
  byte_reader(byte_span data, byte_order order) : data_(data), order_(order) {}

  bool ok() const { return ok_; }
  bool at_end() const { return offset_ == data_.size(); }
  size_t offset() const { return offset_; }
  size_t size() const { return data_.size(); }
  size_t remaining() const { return data_.size() - offset_; }
  byte_order order() const { return order_; }
  byte_span data() const { return data_; }
  byte_span rest() const { return data_.subspan(offset_); }

  void seek(uint64_t offset) {
    if (offset <= data_.size())
      offset_ = offset;
    else
      overrun();
  }
  void skip(uint64_t count) { claim(count); }

  uint8_t peek() const { return at_end() ? 0 : data_[offset_]; }
  uint8_t u8() { return number<uint8_t>(); }
  uint16_t u16() { return number<uint16_t>(); }
  uint32_t u32() { return number<uint32_t>(); }
  uint64_t u64() { return number<uint64_t>(); }
  int8_t s8() { return number<int8_t>(); }
  int16_t s16() { return number<int16_t>(); }
  int32_t s32() { return number<int32_t>(); }

  // A number of any size; of one longer than 8 bytes the low 64 bits.
  uint64_t uint(size_t size);
  int64_t sint(size_t size);
  // Bits beyond the 64th are dropped.
  uint64_t uleb128();
  int64_t sleb128();

  // The text up to the next NUL, which is passed. Without one: all that is left, and not ok().
  std::string_view c_string();
  // Empty when fewer than `count` bytes are left.
  byte_span bytes(uint64_t count);
  // A reader over the next `count` bytes, or over what is left when that is less (not ok()).
  byte_reader sub_reader(uint64_t count);

 private:
  template <class T>
  T number() {
    const uint8_t* from = claim(sizeof(T));
    return from ? load<T>(from, order_) : 0;
  }

  const uint8_t* claim(uint64_t count) {
    if (count > remaining()) {
      overrun();
      return nullptr;
    }
    offset_ += count;
    return data_.data() + (offset_ - count);
  }

  void overrun() {
    offset_ = data_.size();
    ok_ = false;
  }

  byte_span data_;
  size_t offset_ = 0;
  byte_order order_ = byte_order::little;
  bool ok_ = true;
};

// The text at an offset of a string table, ended by a NUL or by the table. Empty outside it.
std::string_view string_at(byte_span table, uint64_t offset);

}  // namespace marlkit
