// A run of IEEE-695 records being written. The writer fills several at once and joins them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "support/bytes.h"

namespace marlkit::debuginfo {

class ieee_buffer {
 public:
  bool empty() const { return bytes_.empty(); }
  byte_span bytes() const { return bytes_; }
  // The length of the first name that was too long to encode. It spoils the buffer, and any that
  // the buffer is appended to.
  std::optional<size_t> overlong_name() const { return overlong_name_; }

  ieee_buffer& number(uint64_t value);
  ieee_buffer& id(std::string_view name);
  ieee_buffer& append(const ieee_buffer& other);

  // The beginnings of records, to which the caller adds any further fields.
  ieee_buffer& nn(uint32_t name_index, std::string_view name);
  ieee_buffer& ty(uint32_t type_index, uint32_t name_index);
  ieee_buffer& atn(uint32_t name_index, uint32_t type_index, uint64_t attribute);
  ieee_buffer& bb(uint8_t kind, std::string_view name);
  ieee_buffer& be();

  // The two halves of a procedure type.
  ieee_buffer& procedure(uint64_t attributes, uint32_t return_index);
  ieee_buffer& arguments(uint64_t count, std::span<const uint32_t> type_indexes);

  ieee_buffer& asn(uint32_t name_index, uint64_t value);
  ieee_buffer& atn65(uint32_t name_index, std::string_view text);

 private:
  ieee_buffer& byte(uint8_t value);

  byte_vector bytes_;
  std::optional<size_t> overlong_name_;
};

// One piece of C++ information: values and strings under one name index, behind their count.
class ieee_cxx_record {
 public:
  ieee_cxx_record(uint32_t name_index, uint8_t category) : name_index_(name_index) {
    value(category);
  }

  ieee_cxx_record& value(uint64_t number);
  ieee_cxx_record& text(std::string_view name);
  void write_to(ieee_buffer& out) const;

 private:
  uint32_t name_index_;
  uint64_t count_ = 0;
  ieee_buffer records_;
};

}  // namespace marlkit::debuginfo
