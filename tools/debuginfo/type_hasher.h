// Hashes that are equal for types that type_comparer finds the same, and seldom for others.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/debuginfo/types.h"

namespace marlkit::debuginfo {

// Types may be recursive, so a hash covers only the parts that lie a few levels down. The hashes of
// nodes with lists of parts are remembered, by the index of the node: a hasher serves the types of
// one store, which must not change while it lives.
class type_hasher {
 public:
  size_t hash(debug_type type) { return hash_at(type, 0); }

 private:
  static constexpr size_t levels_covered = 6;

  struct known_hashes {
    std::array<size_t, levels_covered> by_level{};
    uint8_t levels = 0;  // a bit for each level whose hash is known
  };

  size_t hash_at(debug_type type, size_t level);
  size_t hash_node(debug_type type, size_t part_level);
  size_t hash_class(const debug_class_record& record, size_t part_level);
  known_hashes& known_for(debug_type type);

  std::vector<uint32_t> place_by_node_;  // one more than the place of the node's hashes, or 0
  std::vector<known_hashes> known_;
};

}  // namespace marlkit::debuginfo
