// A chained hash table keyed by text, which owns its entries through its arena.
// The order of traversal decides the order of output symbols and the addresses of common symbols,
// so the hash function, the bucket counts and the way of growing are all fixed.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "support/arena.h"

namespace marlkit {

struct name_hash_entry {
  std::string_view name;
};

// A borrowed key must outlive the table.
enum class key_storage { borrow, copy };

uint64_t oxl_hash_name(std::string_view key);

// The bucket count of new tables. Setting it rounds up to a listed size, which is returned.
uint32_t oxl_hash_default_size();
uint32_t oxl_hash_set_default_size(uint64_t requested);

// The part of a table that does not depend on its entry type. The chains run through one array
// of links, which hold the hashes, so that a search or a walk reads an entry only where its hash
// matches, rather than every entry of a chain wherever it lies.
class name_hash_buckets {
 public:
  explicit name_hash_buckets(uint32_t size) : buckets_(size, end_of_chain) {}

  size_t size() const { return buckets_.size(); }
  size_t count() const { return links_.size(); }

  // Asks for what lookups of these keys are going to read: each key's bucket, its newest link,
  // that link's entry and, where the hashes agree, the entry's name. It changes nothing, and pays
  // for a batch of keys that are looked up soon after. It is the table's own and not a walk's
  // stage, since the four reads of a key lead through the table's arrays one to the next, and are
  // made a step for all the keys at a time, so that the reads of a step overlap.
  void ask_for_lookups(std::span<const std::string_view> keys) const;

 protected:
  static constexpr uint32_t end_of_chain = UINT32_MAX;

  struct link {
    uint64_t hash;
    name_hash_entry* entry;
    uint32_t next;
  };

  // The index of the newest link of the key, or end_of_chain.
  uint32_t find_link(std::string_view key, uint64_t hash) const {
    uint32_t at = buckets_[hash % buckets_.size()];
    while (at != end_of_chain && (links_[at].hash != hash || links_[at].entry->name != key))
      at = links_[at].next;
    return at;
  }
  name_hash_entry* find_entry(std::string_view key, uint64_t hash) const {
    const uint32_t at = find_link(key, hash);
    return at == end_of_chain ? nullptr : links_[at].entry;
  }
  void link_entry(name_hash_entry& entry, std::string_view key, uint64_t hash);
  void replace_entry(std::string_view key, name_hash_entry& replacement);

  std::vector<uint32_t> buckets_;  // the newest link of each chain
  std::vector<link> links_;        // in the order of insertion
  bool frozen_ = false;

 private:
  void grow();
};

// `Entry` derives from name_hash_entry.
template <class Entry>
class name_hash_table : public name_hash_buckets {
 public:
  explicit name_hash_table(uint32_t size = oxl_hash_default_size()) : name_hash_buckets(size) {}

  marlkit::arena& arena() { return arena_; }

  Entry* find(std::string_view key) const {
    return static_cast<Entry*>(find_entry(key, oxl_hash_name(key)));
  }

  // The key's entry, made when there is none.
  Entry& lookup(std::string_view key, key_storage storage) {
    return lookup(key, storage, [this] { return arena_.make<Entry>(); });
  }

  // The same for a table whose entries are of a derived type: `make` gives a new one.
  template <std::invocable Make>
  Entry& lookup(std::string_view key, key_storage storage, Make make) {
    const uint64_t hash = oxl_hash_name(key);
    if (name_hash_entry* found = find_entry(key, hash))
      return *static_cast<Entry*>(found);
    Entry* entry = make();
    link_entry(*entry, storage == key_storage::copy ? arena_.copy(key) : key, hash);
    return *entry;
  }

  // Adds an entry, which hides any older one of the same key. The key is borrowed.
  Entry& insert(std::string_view key) {
    Entry* entry = arena_.make<Entry>();
    link_entry(*entry, key, oxl_hash_name(key));
    return *entry;
  }

  // The newest entry of the key gives its place in the order to `replacement`, which takes over
  // the key. The key must be there.
  void replace(std::string_view key, Entry& replacement) { replace_entry(key, replacement); }

  // Visits every entry, oldest first. Where the order does not matter this costs less than
  // traverse(), since entries made one after another lie together. It must not add entries.
  template <std::invocable<Entry&> Visit>
  void for_each(Visit visit) const {
    for (const link& made : links_)
      visit(*static_cast<Entry*>(made.entry));
  }

  // Visits bucket by bucket, newest first. A visitor that returns a flag stops the walk with false,
  // which is then the result. It may add entries: the table does not grow meanwhile.
  template <class Visit>
  bool traverse(Visit visit) {
    frozen_ = true;
    bool go_on = true;
    for (size_t bucket = 0; go_on && bucket < buckets_.size(); ++bucket) {
      for (uint32_t at = buckets_[bucket]; go_on && at != end_of_chain; at = links_[at].next) {
        Entry& entry = *static_cast<Entry*>(links_[at].entry);
        if constexpr (std::is_void_v<std::invoke_result_t<Visit, Entry&>>)
          visit(entry);
        else
          go_on = visit(entry);
      }
    }
    frozen_ = false;
    return go_on;
  }

 private:
  marlkit::arena arena_;
};

}  // namespace marlkit
