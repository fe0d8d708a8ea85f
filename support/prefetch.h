// A walk that reaches records in an order other than that of their addresses waits on memory at
// each one. These ask the processor to start reading a record some steps before the walk gets
// there. They are hints only, and change no result.
#pragma once

#include <cstddef>
#include <span>

namespace marlkit {

inline constexpr size_t prefetch_distance = 8;  // records ahead of the one in hand
inline constexpr size_t cache_line_size = 64;

// Asks for the lines of the record's first and last bytes: all of a small record.
//
// To the optimizer a request for memory has no effect, so a function that only makes requests
// looks free of effects, and it drops the calls to such a function. The empty statement, which it
// must keep, marks each request as one.
template <class Record>
void prefetch(const Record& record) {
  const auto* bytes = reinterpret_cast<const char*>(&record);
  __builtin_prefetch(bytes);
  __builtin_prefetch(bytes + sizeof(Record) - 1);
  asm volatile("" : : "r"(bytes));
}

// Asks for every line of a record that may span several, for a walk that reads its fields apart.
template <class Record>
void prefetch_all(const Record& record) {
  const auto* bytes = reinterpret_cast<const char*>(&record);
  for (size_t at = 0; at < sizeof(Record); at += cache_line_size)
    __builtin_prefetch(bytes + at);
  __builtin_prefetch(bytes + sizeof(Record) - 1);
  asm volatile("" : : "r"(bytes));
}

// Asks for the lines of a record's first `Bytes`, for a walk that reads only the fields there.
template <size_t Bytes, class Record>
void prefetch_start(const Record& record) {
  static_assert(Bytes <= sizeof(Record));
  const auto* bytes = reinterpret_cast<const char*>(&record);
  for (size_t at = 0; at < Bytes; at += cache_line_size)
    __builtin_prefetch(bytes + at);
  asm volatile("" : : "r"(bytes));
}

// Asks for the record that a walk over `records`, now at `at`, will reach a few steps on. Each is
// read as a `Record`, which may be derived from the type that the pointers name.
template <class Record, class Pointer>
void prefetch_ahead(std::span<Pointer const> records, size_t at) {
  if (at + prefetch_distance < records.size())
    prefetch(*static_cast<const Record*>(records[at + prefetch_distance]));
}

}  // namespace marlkit
