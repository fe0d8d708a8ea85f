#include "support/arena.h"

#include <algorithm>

namespace marlkit {
namespace {

// Blocks start small, since a link holds an arena for each of thousands of small files.
constexpr size_t first_block_size = 2048;
constexpr size_t largest_block_size = 256 * 1024;

// The address sanitizer sees an overrun only at the end of a block.
#ifdef __SANITIZE_ADDRESS__
constexpr bool shares_blocks = false;
#else
constexpr bool shares_blocks = true;
#endif

std::byte* align_start(std::byte* start, size_t alignment) {
  return start + (-reinterpret_cast<uintptr_t>(start) & (alignment - 1));
}

}  // namespace

struct alignas(std::max_align_t) arena::block {
  block* older;
};

struct arena::finalizer {
  finalizer* older;
  void* object;
  void (*destroy)(void*);
};

std::string_view arena::copy(std::string_view text) {
  char* start = static_cast<char*>(allocate(text.size() + 1, 1));
  *std::ranges::copy(text, start).out = '\0';
  return {start, text.size()};
}

std::span<uint8_t> arena::copy(std::span<const uint8_t> bytes) {
  auto* start = static_cast<uint8_t*>(allocate(bytes.size(), 1));
  std::ranges::copy(bytes, start);
  return {start, bytes.size()};
}

void arena::clear() {
  for (; finalizers_; finalizers_ = finalizers_->older)
    finalizers_->destroy(finalizers_->object);
  while (blocks_)
    ::operator delete(std::exchange(blocks_, blocks_->older));
  next_ = nullptr;
  room_ = 0;
  block_size_ = 0;
}

void arena::reserve(size_t size) {
  if (!shares_blocks || size < room_)
    return;
  // A little more, for the padding before a stricter alignment.
  const size_t block_size = size + alignof(std::max_align_t);
  next_ = add_block(block_size);
  room_ = block_size;
}

void* arena::allocate_in_new_block(size_t size, size_t alignment) {
  // A block starts at the allocator's alignment; a stricter one is met by padding within it.
  const size_t padding = alignment > alignof(block) ? alignment - alignof(block) : 0;
  // Each block is only a quarter larger than the last, so that the unused end of the newest one
  // stays small beside what the arena holds: a link keeps thousands of small arenas.
  const size_t next_size =
      std::clamp(block_size_ + block_size_ / 4, first_block_size, largest_block_size);
  // A large request gets a block of its own and leaves the current one in use.
  if (padding + size > next_size / 4 || !shares_blocks)
    return align_start(add_block(std::max(size, padding + size)), alignment);

  std::byte* const block_start = add_block(next_size);
  std::byte* const start = align_start(block_start, alignment);
  block_size_ = next_size;
  next_ = start + size;
  room_ = next_size - (next_ - block_start);
  return start;
}

std::byte* arena::add_block(size_t size) {
  // A size that would wrap is left as it is, for the allocator to refuse.
  const size_t total = std::max(size, sizeof(block) + size);
  blocks_ = new (::operator new(total)) block{blocks_};
  return reinterpret_cast<std::byte*>(blocks_ + 1);
}

void arena::remember(void* object, void (*destroy)(void*)) {
  finalizers_ = make<finalizer>(finalizer{finalizers_, object, destroy});
}

}  // namespace marlkit
