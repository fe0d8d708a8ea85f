// Searches of a sorted range for a walk that goes up through the keys, as a disassembly goes
// through addresses: each search mostly ends where the last one did or one step further, and
// trying those places first spares the walk a search of the whole range at every step.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>

namespace marlkit {

// The index of the first element whose key is above `key`, as std::upper_bound finds it, if it is
// `hint` or the one after. The hint is the index that the last search gave, or any other.
template <class Element, class Key, class Projection>
std::optional<size_t> upper_bound_near(std::span<Element> range, size_t hint, const Key& key,
                                       Projection key_of) {
  const auto is_above = [&](size_t index) { return key < std::invoke(key_of, range[index]); };
  const auto bounds_at = [&](size_t index) {
    return index != 0 && index <= range.size() && !is_above(index - 1) &&
           (index == range.size() || is_above(index));
  };
  if (bounds_at(hint))
    return hint;
  if (hint < range.size() && bounds_at(hint + 1))
    return hint + 1;
  return std::nullopt;
}

// The same index wherever it is.
template <class Element, class Key, class Projection>
size_t upper_bound_from(std::span<Element> range, size_t hint, const Key& key, Projection key_of) {
  if (const std::optional<size_t> near = upper_bound_near(range, hint, key, key_of))
    return *near;
  return std::ranges::upper_bound(range, key, {}, key_of) - range.begin();
}

}  // namespace marlkit
