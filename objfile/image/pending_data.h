// The contents handed to an image that is being written, kept in address order until it is closed.
#pragma once

#include <cstdint>
#include <map>

#include "objfile/core/object_file.h"

namespace marlkit {

class pending_data {
 public:
  // Keeps a copy, unless the piece is empty or its section is not loaded. Pieces are never merged.
  void record(const section_record& section, byte_span data, uint64_t offset);

  // Pairs of a load address and the bytes there.
  auto begin() const { return pieces_.begin(); }
  auto end() const { return pieces_.end(); }

  uint64_t highest_address() const { return highest_address_; }

 private:
  std::multimap<uint64_t, byte_vector> pieces_;
  uint64_t highest_address_ = 0;
};

// Removes and returns the first `limit` bytes, or all when there are fewer.
byte_span take_front(byte_span& bytes, size_t limit);

}  // namespace marlkit
