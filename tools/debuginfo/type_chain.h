// Notices when following a chain of types comes back to a type that it has passed.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_set>

#include "tools/debuginfo/types.h"

namespace marlkit::debuginfo {

class type_chain {
 public:
  // False when the type is in the chain already.
  [[nodiscard]] bool add(debug_type type) {
    if (std::ranges::find(head_, type) != head_.end())
      return false;
    if (length_ == head_.size())
      return tail_.insert(type).second;
    head_[length_++] = type;
    return true;
  }

 private:
  std::array<debug_type, 8> head_{};  // nearly every chain fits here, without an allocation
  size_t length_ = 0;
  std::unordered_set<debug_type> tail_;
};

}  // namespace marlkit::debuginfo
