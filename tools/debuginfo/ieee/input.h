// The numbers, names and expressions of which IEEE-695 records are made.
// The first failure is reported and sticks: from then on every read gives zero or nothing and
// nothing more is said, so a caller reads the fields of a record and checks once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "support/byte_reader.h"
#include "tools/debuginfo/complain.h"
#include "tools/debuginfo/ieee/module.h"
#include "tools/debuginfo/types.h"

namespace marlkit::debuginfo {

class ieee_input {
 public:
  // Names are views into the bytes.
  ieee_input(const ieee_module& source, byte_span bytes)
      : module_(source), bytes_(bytes, byte_order::big) {}

  bool ok() const { return !failed_; }
  bool at_end() const { return failed_ || bytes_.at_end(); }
  size_t position() const { return bytes_.offset(); }
  bool next_is(uint8_t code) const { return !at_end() && bytes_.peek() == code; }

  uint8_t read_byte();
  uint64_t read_number();
  std::optional<uint64_t> read_optional_number();
  // Stops at the first that is absent. True when all were there.
  bool skip_optional_numbers(unsigned count);
  std::string_view read_id();
  optional_name read_optional_id();
  uint64_t read_expression();

  // A whole record that must come next: a value, or a string.
  uint64_t require_asn();
  std::string_view require_atn65();

  void warn(std::optional<size_t> position, const char* message) const;
  parse_failure fail(std::optional<size_t> position, const char* message);
  // For a failure that someone else has reported. Passes the result on.
  template <typename Result>
  Result check(Result result) {
    failed_ = failed_ || !result;
    return result;
  }

 private:
  void fail_at_end();
  void apply_operator(uint8_t code, size_t position, std::vector<uint64_t>& stack);
  void push_value(uint64_t value, size_t position, std::vector<uint64_t>& stack);

  const ieee_module& module_;
  byte_reader bytes_;
  bool failed_ = false;
};

}  // namespace marlkit::debuginfo
