// Steps through the fields of one fixed-size record that is known to be there whole.
#pragma once

#include <cstdint>

#include "support/bytes.h"

namespace marlkit {

class field_reader {
 public:
  field_reader(const uint8_t* record, byte_order order) : next_(record), order_(order) {}

  uint8_t u8() { return *next_++; }
  uint16_t u16() { return take<uint16_t>(); }
  uint32_t u32() { return take<uint32_t>(); }

 private:
  template <typename T>
  T take() {
    const T value = load<T>(next_, order_);
    next_ += sizeof(T);
    return value;
  }

  const uint8_t* next_;
  byte_order order_;
};

// A value wider than its field is cut to its low bits.
class field_writer {
 public:
  field_writer(uint8_t* record, byte_order order) : next_(record), order_(order) {}

  void u8(uint8_t value) { *next_++ = value; }
  void u16(uint64_t value) { put(static_cast<uint16_t>(value)); }
  void u32(uint64_t value) { put(static_cast<uint32_t>(value)); }

 private:
  template <typename T>
  void put(T value) {
    store<T>(next_, value, order_);
    next_ += sizeof(T);
  }

  uint8_t* next_;
  byte_order order_;
};

}  // namespace marlkit
