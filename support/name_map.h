// A hash table from names to values in one flat array. A search walks neighbouring slots comparing
// the hashes stored in them, and reads a key's bytes only where a hash agrees; so a lookup in a big
// table misses the cache for its slot and for the key that it finds, where a table of linked nodes
// misses it again at every link.
// The keys are borrowed: their bytes must outlive the table. An insertion may move other values
// (to make room, or when the table grows), so a pointer or reference to a value holds only until
// the next insertion. The order of a walk follows the hashes and must never reach the output.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace marlkit {

template <class Value>
class name_map {
  struct slot {
    std::string_view key;
    uint32_t tag = 0;  // The low half of the key's hash with its top bit set; 0 in a free slot.
    Value value{};
  };

 public:
  struct entry {
    std::string_view key;
    Value& value;
  };

  class iterator {
   public:
    using value_type = entry;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    iterator(slot* at, slot* end) : at_(at), end_(end) { skip_free(); }
    entry operator*() const { return {at_->key, at_->value}; }
    iterator& operator++() {
      ++at_;
      skip_free();
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    void skip_free() {
      while (at_ != end_ && at_->tag == 0)
        ++at_;
    }

    slot* at_ = nullptr;
    slot* end_ = nullptr;
  };

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  iterator begin() { return {slots_.data(), slots_.data() + slots_.size()}; }
  iterator end() { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }

  Value* find(std::string_view key) {
    if (count_ == 0)
      return nullptr;
    const place found = locate(key, tag_of(key));
    return found.taken ? &slots_[found.index].value : nullptr;
  }
  const Value* find(std::string_view key) const { return const_cast<name_map*>(this)->find(key); }
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  // The value under the key, made from `args` when there is none; and whether it was made.
  template <class... Args>
  std::pair<Value&, bool> try_emplace(std::string_view key, Args&&... args) {
    if ((count_ + 1) * 8 > slots_.size() * 7)
      grow();
    const uint32_t tag = tag_of(key);
    const place found = locate(key, tag);
    if (found.taken)
      return {slots_[found.index].value, false};
    put(found.index, {key, tag, Value(std::forward<Args>(args)...)});
    return {slots_[found.index].value, true};
  }

  // Makes room for that many keys in all, so that the table does not grow while they go in.
  void reserve(size_t count) {
    size_t slot_count = std::max<size_t>(16, slots_.size());
    while (count * 8 > slot_count * 7)
      slot_count *= 2;
    if (slot_count > slots_.size())
      rehash(slot_count);
  }

  // An old key stays: its bytes must live on.
  Value& insert_or_assign(std::string_view key, Value value) {
    auto [stored, made] = try_emplace(key);
    stored = std::move(value);
    return stored;
  }

 private:
  struct place {
    size_t index;
    bool taken;  // by the key
  };

  static uint32_t tag_of(std::string_view key) {
    return static_cast<uint32_t>(std::hash<std::string_view>{}(key)) | uint32_t{1} << 31;
  }

  // A key's home is the slot that its tag picks. Each run of taken slots is kept in the order of
  // their keys' homes, so a search can stop at a key whose home lies beyond its own; a missing key
  // costs about as few steps as a present one, even in a full table.
  size_t distance_from_home(const slot& taken, size_t index) const {
    return (index - taken.tag) & (slots_.size() - 1);
  }

  // The key's slot, or else the one where it belongs. There is always a free slot.
  place locate(std::string_view key, uint32_t tag) const {
    const size_t mask = slots_.size() - 1;
    for (size_t index = tag & mask, distance = 0;; index = (index + 1) & mask, ++distance) {
      const slot& here = slots_[index];
      if (here.tag == 0 || distance_from_home(here, index) < distance)
        return {index, false};
      if (here.tag == tag && here.key == key)
        return {index, true};
    }
  }

  // Moves the rest of the run one step on to make room.
  void put(size_t index, slot made) {
    const size_t mask = slots_.size() - 1;
    for (; made.tag != 0; index = (index + 1) & mask)
      std::swap(made, slots_[index]);
    ++count_;
  }

  void grow() { rehash(std::max<size_t>(16, slots_.size() * 2)); }

  void rehash(size_t slot_count) {
    std::vector<slot> old(slot_count);
    slots_.swap(old);
    count_ = 0;
    for (slot& moved : old) {
      if (moved.tag != 0)
        put(locate(moved.key, moved.tag).index, std::move(moved));
    }
  }

  std::vector<slot> slots_;
  size_t count_ = 0;
};

}  // namespace marlkit
