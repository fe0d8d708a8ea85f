/*
 * Keeps bytes in 32-byte blocks grouped into 8192-byte chunks. Reads and both kinds of write are
 * cut at block boundaries by one helper, so each step deals with a single block. Writing creates
 * the chunk even for zeros, but a block only for a part with a nonzero byte; reading creates
 * nothing.
 */
#include "objfile/image/sparse_memory.h"

#include <algorithm>

namespace marlkit {
namespace {

// Cuts a run of bytes at block boundaries, and hands each part over with its block's address and
// its offset there.
template <class Span>
void for_each_part(uint64_t address, Span bytes, const auto& action) {
  while (!bytes.empty()) {
    // Ten bytes at 62 become two at offset 30 of block 32 and eight at offset 0 of block 64.
    const uint64_t offset = address % sparse_memory::block_size;
    const Span part = bytes.first(std::min(bytes.size(), sparse_memory::block_size - offset));
    action(address - offset, offset, part);
    address += part.size();
    bytes = bytes.subspan(part.size());
  }
}

}  // namespace

sparse_memory::chunk& sparse_memory::find_chunk(uint64_t address) {
  const auto [place, is_new] = chunks_.try_emplace(address / chunk_size);
  // The stored pointer stays good, as an unordered_map does not move elements when it grows.
  if (is_new)
    creation_order_.push_back(&place->second);
  return place->second;
}

const sparse_memory::block* sparse_memory::find_block(uint64_t base) const {
  const auto holder = chunks_.find(base / chunk_size);
  if (holder == chunks_.end())
    return nullptr;
  const auto found = holder->second.find(base);
  return found == holder->second.end() ? nullptr : &found->second;
}

void sparse_memory::read(uint64_t address, mutable_byte_span buffer) const {
  for_each_part(address, buffer, [&](uint64_t base, uint64_t offset, mutable_byte_span part) {
    if (const block* bytes = find_block(base))
      std::copy_n(bytes->begin() + offset, part.size(), part.begin());
    else
      std::ranges::fill(part, 0);
  });
}

void sparse_memory::write(uint64_t address, byte_span data) {
  for_each_part(address, data, [&](uint64_t base, uint64_t offset, byte_span part) {
    chunk& holder = find_chunk(base);
    // Zeros must still overwrite a block that exists; a new block starts out zeroed.
    if (holder.contains(base) || !is_all_zero(part))
      std::ranges::copy(part, holder[base].begin() + offset);
  });
}

void sparse_memory::write_nonzero(uint64_t address, byte_span data) {
  for_each_part(address, data, [&](uint64_t base, uint64_t offset, byte_span part) {
    // Done before the zero test so that the chunk takes its place in creation order.
    chunk& holder = find_chunk(base);
    if (is_all_zero(part))
      return;
    block& bytes = holder[base];
    for (size_t i = 0; i < part.size(); ++i) {
      if (part[i] != 0)
        bytes[offset + i] = part[i];
    }
  });
}

}  // namespace marlkit
