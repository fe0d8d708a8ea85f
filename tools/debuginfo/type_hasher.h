// Hashes that are equal for types that type_comparer finds the same, and seldom for others.
#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>

#include "tools/debuginfo/types.h"

namespace marlkit::debuginfo {

// Types may be recursive, so a hash covers only the parts that lie a few levels down. Hashes are
// remembered: the model must not change while a hasher lives.
class type_hasher {
 public:
  size_t hash(debug_type type) { return hash_at(type, 0); }

 private:
  static constexpr size_t levels_covered = 6;

  size_t hash_at(debug_type type, size_t level);
  size_t hash_node(debug_type type, size_t part_level);
  size_t hash_class(const debug_class_record& record, size_t part_level);

  std::array<std::unordered_map<debug_type, size_t>, levels_covered> known_by_level_;
};

}  // namespace marlkit::debuginfo
