// A hash table from names to values. The entries lie in one array in the order that they went in;
// the hash index beside it is an array of small slots, each the hash of a key and where its entry
// is. A search walks neighbouring slots comparing hashes, and reads an entry only where a hash
// agrees; so the index of even a big table mostly stays in the cache, a key that is not there
// costs no more than the slots, and the entries of names that went in together lie together.
// The keys are borrowed: their bytes must outlive the table. An insertion may move the values
// (when the entries grow), so a pointer or reference to a value holds only until the next
// insertion. A walk visits the entries in the order that they went in.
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
  struct item {
    std::string_view key;
    Value value;
  };
  struct slot {
    uint32_t tag = 0;  // The low half of the key's hash with its top bit set; 0 in a free slot.
    uint32_t entry = 0;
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
    explicit iterator(item* at) : at_(at) {}
    entry operator*() const { return {at_->key, at_->value}; }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    item* at_ = nullptr;
  };

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  iterator begin() { return iterator(entries_.data()); }
  iterator end() { return iterator(entries_.data() + entries_.size()); }

  Value* find(std::string_view key) {
    if (entries_.empty())
      return nullptr;
    const place found = locate(key, tag_of(key));
    return found.taken ? &entries_[slots_[found.index].entry].value : nullptr;
  }
  const Value* find(std::string_view key) const { return const_cast<name_map*>(this)->find(key); }
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  // The value under the key, made from `args` when there is none; and whether it was made.
  template <class... Args>
  std::pair<Value&, bool> try_emplace(std::string_view key, Args&&... args) {
    return find_or_emplace(key, [&] { return std::pair{key, Value(std::forward<Args>(args)...)}; });
  }

  // The same, but where the key is missing, `make()` returns a pair of the key to keep, whose bytes
  // are the same as the key's but may live longer, and the value; it may look keys up, but must not
  // change the table. So a caller can copy a key only once it knows that the key is new, and the
  // key is looked up once.
  template <class Make>
  std::pair<Value&, bool> find_or_emplace(std::string_view key, Make make) {
    if ((entries_.size() + 1) * 8 > slots_.size() * 7)
      grow();
    const uint32_t tag = tag_of(key);
    const place found = locate(key, tag);
    if (found.taken)
      return {entries_[slots_[found.index].entry].value, false};
    // The new entry is indexed only once it is there, for the lookups that `make` may do.
    auto [kept, value] = make();
    put(found.index, {tag, static_cast<uint32_t>(entries_.size())});
    entries_.push_back({kept, std::move(value)});
    return {entries_.back().value, true};
  }

  // Makes room for that many keys in all, so that the table does not grow while they go in.
  void reserve(size_t count) {
    size_t slot_count = std::max<size_t>(16, slots_.size());
    while (count * 8 > slot_count * 7)
      slot_count *= 2;
    if (slot_count > slots_.size())
      rehash(slot_count);
    entries_.reserve(count);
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
      if (here.tag == tag && entries_[here.entry].key == key)
        return {index, true};
    }
  }

  // Moves the rest of the run one step on to make room.
  void put(size_t index, slot made) {
    const size_t mask = slots_.size() - 1;
    for (; made.tag != 0; index = (index + 1) & mask)
      std::swap(made, slots_[index]);
  }

  void grow() { rehash(std::max<size_t>(16, slots_.size() * 2)); }

  // The keys are all different, so only their tags are compared.
  void rehash(size_t slot_count) {
    std::vector<slot> old(slot_count);
    slots_.swap(old);
    const size_t mask = slot_count - 1;
    for (const slot& moved : old) {
      if (moved.tag == 0)
        continue;
      size_t index = moved.tag & mask;
      for (size_t distance = 0;
           slots_[index].tag != 0 && distance_from_home(slots_[index], index) >= distance;
           index = (index + 1) & mask, ++distance) {
      }
      put(index, moved);
    }
  }

  std::vector<slot> slots_;
  std::vector<item> entries_;
};

}  // namespace marlkit
