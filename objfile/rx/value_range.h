// A range of values that a field of an RX instruction or relocation holds.
#pragma once

#include <cstdint>

namespace marlkit {

struct rx_value_range {
  int64_t least = INT64_MIN;
  int64_t most = INT64_MAX;

  constexpr bool holds(int64_t value) const { return value >= least && value <= most; }
};

constexpr rx_value_range signed_range(unsigned bits) {
  return {-(int64_t{1} << (bits - 1)), (int64_t{1} << (bits - 1)) - 1};
}

constexpr rx_value_range unsigned_range(unsigned bits) {
  return {0, (int64_t{1} << bits) - 1};
}

}  // namespace marlkit
