/*
 * Computes the name hash and maintains the chains of a table. Each bucket holds the index of its
 * newest link, and each link the index of the next one in its chain. link_entry() puts a link at
 * the head and calls grow() once the table is over three quarters full. Growing changes only these
 * indexes, so entries stay where they are and references to them remain valid.
 */
#include "objfile/core/name_hash_table.h"

#include <algorithm>
#include <utility>

#include "objfile/core/error.h"
#include "support/read_ahead.h"

namespace marlkit {
namespace {

constexpr uint32_t growth_primes[] = {127,       2039,      32749,      65521,      131071,
                                      262139,    524287,    1048573,    2097143,    4194301,
                                      8388593,   16777213,  33554393,   67108859,   134217689,
                                      268435399, 536870909, 1073741789, 2147483647, 4294967291};

constexpr uint32_t default_size_choices[] = {251, 509, 1021, 2039, 4051, 8599, 16699, 32749};

uint32_t default_size = 4051;

uint64_t mix(uint64_t hash, uint32_t term) {
  // The product is taken in 32 bits and wraps before it is added to the 64-bit hash, which happens
  // for key lengths from 32768 up.
  hash += term * uint32_t{0x20001};
  return hash ^ (hash >> 2);
}

}  // namespace

uint64_t oxl_hash_name(std::string_view key) {
  uint64_t hash = 0;
  // The cast makes bytes above 127 hash alike whether char is signed or not.
  for (const char c : key)
    hash = mix(hash, static_cast<unsigned char>(c));
  return mix(hash, static_cast<uint32_t>(key.size()));
}

uint32_t oxl_hash_default_size() {
  return default_size;
}

uint32_t oxl_hash_set_default_size(uint64_t requested) {
  // The search leaves out the last choice, so that a request beyond the list ends on it: 600 gives
  // 1021, and 100000 gives 32749.
  const uint32_t* largest = std::end(default_size_choices) - 1;
  return default_size = *std::lower_bound(default_size_choices, largest, requested);
}

void name_hash_buckets::link_entry(name_hash_entry& entry, std::string_view key, uint64_t hash) {
  entry.name = key;
  const auto added = static_cast<uint32_t>(links_.size());
  links_.push_back({.hash = hash,
                    .entry = &entry,
                    .next = std::exchange(buckets_[hash % buckets_.size()], added)});
  // With 4051 buckets the limit is 3038, so the 3039th link makes the table grow, to 32749. During
  // a traversal frozen_ puts this off to a later insertion.
  if (links_.size() > buckets_.size() * 3 / 4 && !frozen_)
    grow();
}

void name_hash_buckets::ask_for_lookups(std::span<const std::string_view> keys) const {
  std::vector<uint64_t> hash_of_key;
  hash_of_key.reserve(keys.size());
  for (const std::string_view key : keys) {
    hash_of_key.push_back(oxl_hash_name(key));
    ask_for(buckets_[hash_of_key.back() % buckets_.size()]);
  }
  const auto newest_link = [&](uint64_t hash) {
    const uint32_t at = buckets_[hash % buckets_.size()];
    return at == end_of_chain ? nullptr : &links_[at];
  };
  for (const uint64_t hash : hash_of_key) {
    if (const link* newest = newest_link(hash))
      ask_for(*newest);
  }
  for (const uint64_t hash : hash_of_key) {
    if (const link* newest = newest_link(hash))
      ask_for(*newest->entry);
  }
  // A lookup compares the text of an entry whose hash is the key's.
  for (const uint64_t hash : hash_of_key) {
    const link* newest = newest_link(hash);
    if (newest && newest->hash == hash && !newest->entry->name.empty())
      ask_for(newest->entry->name.front());
  }
}

void name_hash_buckets::replace_entry(std::string_view key, name_hash_entry& replacement) {
  const uint32_t at = find_link(key, oxl_hash_name(key));
  if (at == end_of_chain)
    _oxl_abort();
  // The old entry's name is kept and not the argument, whose text may not live as long as the
  // table.
  replacement.name = links_[at].entry->name;
  links_[at].entry = &replacement;
}

void name_hash_buckets::grow() {
  const uint32_t* new_size = std::ranges::upper_bound(growth_primes, buckets_.size());
  // Past the last size the table keeps its buckets, and the chains just get longer.
  if (new_size == std::end(growth_primes)) {
    frozen_ = true;
    return;
  }

  std::vector<uint32_t> grown(*new_size, end_of_chain);
  for (uint32_t rest : buckets_) {
    // Entries of one hash move as a run, so that a newer one still hides an older of its key.
    while (rest != end_of_chain) {
      const uint32_t first = rest;
      const uint64_t hash = links_[first].hash;
      uint32_t last = first;
      // In a chain a2, a1, b, where the first two share a hash, a2 and a1 move together and keep
      // their order. Moved singly, a1 would land in front of a2.
      while (links_[last].next != end_of_chain && links_[links_[last].next].hash == hash)
        last = links_[last].next;
      rest = links_[last].next;
      links_[last].next = std::exchange(grown[hash % grown.size()], first);
    }
  }
  buckets_ = std::move(grown);
}

}  // namespace marlkit
