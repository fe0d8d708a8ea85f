// The distinct strings or constants of a group of mergeable sections, in the order they were
// first seen. The bytes belong to the sections.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "support/name_map.h"

namespace marlkit {

struct merge_entity {
  std::string_view bytes;  // of a string: with its terminator
  uint64_t alignment = 1;
  size_t owner = 0;     // the member of the group in which it was seen
  uint64_t offset = 0;  // in the owner, once placed
  // The entity whose last bytes serve for this one: a longer string, or a better aligned copy.
  const merge_entity* host = nullptr;
};

struct entity_place {
  size_t owner = 0;
  uint64_t offset = 0;
};

class entity_pool {
 public:
  // The entity with these bytes and at least this alignment.
  const merge_entity& add(std::string_view bytes, uint64_t alignment, size_t owner);
  const merge_entity* find(std::string_view bytes) const;

  // Lets each string that ends a longer one use that one's bytes.
  void share_tails(size_t character_size);

  std::deque<merge_entity>& entities() { return entities_; }

  // Valid once every entity without a host has its offset.
  static entity_place place_of(const merge_entity& entity);

 private:
  std::deque<merge_entity> entities_;
  name_map<merge_entity*> by_bytes_;
};

}  // namespace marlkit
