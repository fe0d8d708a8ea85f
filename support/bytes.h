// Runs of bytes, numbers stored in either byte order, and the bit arithmetic that goes with them.
// Nothing here checks bounds: bytes from a file are read through byte_reader.
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace marlkit {

enum class byte_order : uint8_t { big, little, unknown };

using byte_span = std::span<const uint8_t>;
using mutable_byte_span = std::span<uint8_t>;
using byte_vector = std::vector<uint8_t>;

inline std::string_view as_text(byte_span bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline byte_span as_bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Formats without a byte order of their own are read and written big-endian.
constexpr uint64_t load_uint(const uint8_t* from, size_t size, byte_order order) {
  uint64_t value = 0;
  if (order == byte_order::little) {
#pragma GCC unroll 8
    for (size_t i = 0; i < size; ++i)
      value |= i < 8 ? uint64_t{from[i]} << (8 * i) : 0;
  } else {
#pragma GCC unroll 8
    for (size_t i = 0; i < size; ++i)
      value = value << 8 | from[i];
  }
  return value;
}

constexpr void store_uint(uint8_t* to, size_t size, uint64_t value, byte_order order) {
  if (order == byte_order::little) {
#pragma GCC unroll 8
    for (size_t i = 0; i < size; ++i, value >>= 8)
      to[i] = static_cast<uint8_t>(value);
  } else {
#pragma GCC unroll 8
    for (size_t i = 0; i < size; ++i, value >>= 8)
      to[size - 1 - i] = static_cast<uint8_t>(value);
  }
}

template <std::integral T>
constexpr T load(const uint8_t* from, byte_order order) {
  return static_cast<T>(load_uint(from, sizeof(T), order));
}

// The width is always spelled out, as in store<uint32_t>(...); the value is cut to it.
template <std::integral T>
constexpr void store(uint8_t* to, uint64_t value, byte_order order) {
  store_uint(to, sizeof(T), value, order);
}

// The value with the lowest `count` bits set.
constexpr uint64_t low_bits(unsigned count) {
  return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
}

// The low `bits` bits (1 to 64) of the value as a two's-complement number.
constexpr int64_t sign_extend(uint64_t value, unsigned bits) {
  return static_cast<int64_t>(value << (64 - bits)) >> (64 - bits);
}

constexpr bool fits_signed(int64_t value, unsigned bits) {
  return sign_extend(static_cast<uint64_t>(value), bits) == value;
}

// Rounds up to a multiple of `alignment`, a power of two.
constexpr uint64_t align_up(uint64_t value, uint64_t alignment) {
  return (value + alignment - 1) & ~(alignment - 1);
}

// Rounds up to a multiple of 2 to the given power.
constexpr uint64_t align_to_power(uint64_t value, unsigned power) {
  return (value + low_bits(power)) & ~low_bits(power);
}

constexpr bool is_all_zero(byte_span bytes) {
  for (const uint8_t byte : bytes) {
    if (byte != 0)
      return false;
  }
  return true;
}

// Whether `count` bytes from `offset` lie inside something of `size` bytes. Cannot overflow.
constexpr bool range_within(uint64_t offset, uint64_t count, uint64_t size) {
  return offset <= size && count <= size - offset;
}

// The base-2 logarithm rounded down; 0 for 0.
constexpr unsigned oxl_log2(uint64_t value) {
  return value == 0 ? 0 : static_cast<unsigned>(std::bit_width(value)) - 1;
}

}  // namespace marlkit
