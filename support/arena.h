// Storage for many small records with one lifetime. Everything made in an arena stays where it is
// until the arena dies, which also runs the destructors, newest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace marlkit {

class arena {
 public:
  arena() = default;
  arena(const arena&) = delete;
  arena& operator=(const arena&) = delete;
  ~arena() { clear(); }

  template <class T, class... Args>
  T* make(Args&&... args) {
    T* made = new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    if constexpr (!std::is_trivially_destructible_v<T>)
      remember(made, [](void* object) { static_cast<T*>(object)->~T(); });
    return made;
  }

  // Value-initialised, so numbers and bytes are zero.
  template <class T>
  requires std::is_trivially_destructible_v<T> std::span<T> make_array(size_t count) {
    T* first = static_cast<T*>(allocate(count * sizeof(T), alignof(T)));
    std::uninitialized_value_construct_n(first, count);
    return {first, count};
  }

  // The copy is followed by a NUL, so its data() may go to the C library.
  std::string_view copy(std::string_view text);
  std::span<uint8_t> copy(std::span<const uint8_t> bytes);

  // Uninitialised storage; never null.
  void* allocate(size_t size, size_t alignment) {
    const size_t padding = -reinterpret_cast<uintptr_t>(next_) & (alignment - 1);
    if (size >= room_ || padding >= room_ - size)
      return allocate_in_new_block(size, alignment);
    std::byte* start = next_ + padding;
    next_ = start + size;
    room_ -= padding + size;
    return start;
  }

  // Makes room in one block for records of that many bytes in all, made next, so that records
  // made together lie together and the arena holds little more than they need. What is left of
  // the current block, too little for them, is given up.
  void reserve(size_t size);

  // Destroys and frees everything; the arena can be used again.
  void clear();

 private:
  struct block;
  struct finalizer;

  void* allocate_in_new_block(size_t size, size_t alignment);
  std::byte* add_block(size_t size);
  void remember(void* object, void (*destroy)(void*));

  std::byte* next_ = nullptr;
  size_t room_ = 0;
  size_t block_size_ = 0;
  block* blocks_ = nullptr;
  finalizer* finalizers_ = nullptr;
};

}  // namespace marlkit
