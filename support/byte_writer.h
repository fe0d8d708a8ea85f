// Appends numbers and texts to a vector of bytes, which it borrows.
#pragma once

#include "support/bytes.h"

namespace marlkit {

class byte_writer {
 public:
  byte_writer(byte_vector& out, byte_order order) : out_(out), order_(order) {}

  size_t size() const { return out_.size(); }
  byte_order order() const { return order_; }

  // Each cuts the value to its width.
  void u8(uint64_t value) { out_.push_back(static_cast<uint8_t>(value)); }
  void u16(uint64_t value) { uint(2, value); }
  void u32(uint64_t value) { uint(4, value); }
  void u64(uint64_t value) { uint(8, value); }
  void uint(size_t size, uint64_t value) {
    out_.resize(out_.size() + size);
    store_uint(out_.data() + out_.size() - size, size, value, order_);
  }
  void uleb128(uint64_t value);
  void sleb128(int64_t value);

  void bytes(byte_span data);
  void text(std::string_view characters) { bytes(as_bytes(characters)); }
  // The text and a NUL.
  void c_string(std::string_view characters);
  void fill(size_t count, uint8_t value = 0);
  void align(size_t alignment, uint8_t value = 0);

 private:
  byte_vector& out_;
  byte_order order_;
};

size_t uleb128_size(uint64_t value);
size_t sleb128_size(int64_t value);

}  // namespace marlkit
