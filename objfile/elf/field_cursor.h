// Steps through the fields of one fixed-size record that is known to be there whole.
//
// A record's stored fields are listed once, as a function of the record and of a cursor that calls
// u8, u16, u32 or s32 (a signed field) with each field in turn. A `field_reader` fills the fields,
// and a `field_writer` stores them; when writing, the record is const. `stored_size_of` counts the
// bytes that they take, which is the size of the stored record.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "support/bytes.h"

namespace marlkit {

class field_reader {
 public:
  field_reader(const uint8_t* record, byte_order order) : next_(record), order_(order) {}

  uint8_t u8() { return *next_++; }
  uint16_t u16() { return take<uint16_t>(); }
  uint32_t u32() { return take<uint32_t>(); }

  template <typename T>
  void u8(T& field) {
    field = u8();
  }
  template <typename T>
  void u16(T& field) {
    field = u16();
  }
  template <typename T>
  void u32(T& field) {
    field = u32();
  }
  // Sign-extended into the wider field.
  template <typename T>
  void s32(T& field) {
    field = static_cast<int32_t>(u32());
  }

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
  void s32(int64_t value) { put(static_cast<uint32_t>(value)); }

 private:
  template <typename T>
  void put(T value) {
    store<T>(next_, value, order_);
    next_ += sizeof(T);
  }

  uint8_t* next_;
  byte_order order_;
};

// Adds up the sizes of the fields, and reads and writes none.
class field_counter {
 public:
  constexpr void u8(const auto& /*field*/) { size_ += sizeof(uint8_t); }
  constexpr void u16(const auto& /*field*/) { size_ += sizeof(uint16_t); }
  constexpr void u32(const auto& /*field*/) { size_ += sizeof(uint32_t); }
  constexpr void s32(const auto& /*field*/) { size_ += sizeof(uint32_t); }

  constexpr uint32_t size() const { return size_; }

 private:
  uint32_t size_ = 0;
};

// The record of a field list, const or not.
template <typename Record, typename Plain>
concept record_of = std::same_as<std::remove_const_t<Record>, Plain>;

// Reads a record that `list` describes.
template <typename Record>
Record read_fields(const uint8_t* in, byte_order order, auto list) {
  Record record;
  field_reader fields(in, order);
  list(record, fields);
  return record;
}

template <typename Record>
void write_fields(const Record& record, uint8_t* out, byte_order order, auto list) {
  field_writer fields(out, order);
  list(record, fields);
}

// The bytes that the fields of `list` take.
template <typename Record>
constexpr uint32_t stored_size_of(auto list) {
  const Record record{};
  field_counter fields;
  list(record, fields);
  return fields.size();
}

}  // namespace marlkit
