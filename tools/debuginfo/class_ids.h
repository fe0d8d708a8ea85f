// Numbers the structs, unions and classes of one write pass. Types with the same tag and the same
// structure share an id, so a header's struct is one type however many units repeat it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "tools/debuginfo/type_comparer.h"
#include "tools/debuginfo/type_hasher.h"
#include "tools/debuginfo/types.h"

namespace marlkit::debuginfo {

class class_id_table {
 public:
  // `last_id` is the model's counter; the ids that it has handed out so far are stale.
  explicit class_id_table(uint32_t& last_id)
      : last_id_(last_id), base_id_(last_id), comparer_(last_id) {}

  // The type's id in this pass, given at its first mention; 0 for a type without a body.
  uint32_t id_of(debug_type type, optional_name tag);

 private:
  static constexpr uint32_t no_class = ~uint32_t{0};

  // The classes of one hash are chained from the newest to the oldest.
  struct numbered_class {
    debug_type type;
    optional_name tag;
    uint32_t older = no_class;  // the place of the one before it with the same hash
  };

  uint32_t& last_id_;
  uint32_t base_id_;
  type_comparer comparer_;
  type_hasher hasher_;
  std::vector<numbered_class> classes_;
  std::unordered_map<size_t, uint32_t> newest_by_hash_;
};

}  // namespace marlkit::debuginfo
