// An address space of which only the chunks that were touched exist. All else reads as zero.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "support/bytes.h"

namespace marlkit {

class sparse_memory {
 public:
  static constexpr uint64_t chunk_size = 8192;
  static constexpr uint64_t block_size = 32;

  using block = std::array<uint8_t, block_size>;

  // Only the blocks that ever held more than zeros are kept, by their address.
  using chunk = std::map<uint64_t, block>;

  // Brings the address's chunk into being, which settles its place in `chunks`.
  chunk& find_chunk(uint64_t address);

  void read(uint64_t address, mutable_byte_span buffer) const;
  // Every byte, zeros too: the later of two writes to an address wins.
  void write(uint64_t address, byte_span data);
  // Only the bytes that are not zero, which is what an untouched byte reads as: a zero leaves
  // whatever an earlier write put there.
  void write_nonzero(uint64_t address, byte_span data);

  // Oldest first.
  const std::vector<const chunk*>& chunks() const { return creation_order_; }

 private:
  const block* find_block(uint64_t base) const;

  std::unordered_map<uint64_t, chunk> chunks_;
  std::vector<const chunk*> creation_order_;
};

}  // namespace marlkit
