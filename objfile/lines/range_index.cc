#include "objfile/lines/range_index.h"

#include <algorithm>
#include <bit>

#include "support/bytes.h"

namespace marlkit {

void range_index::add(arange range, size_t owner) {
  if (range.low < range.high)
    groups_[low_bits(std::bit_width(range.length()))].emplace(range.low, entry{range, owner});
}

std::span<const range_index::entry> range_index::find(uint64_t address) const {
  found_.clear();
  for (const auto& [longest, group] : groups_) {
    auto each = group.lower_bound(address - std::min(address, longest));
    for (; each != group.end() && each->first <= address; ++each) {
      if (each->second.range.contains(address))
        found_.push_back(each->second);
    }
  }
  std::ranges::sort(found_, std::greater(), &entry::owner);
  return found_;
}

}  // namespace marlkit
