#include "support/walking_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

namespace marlkit {
namespace {

// Runs of equal keys, gaps, and keys below and above all of them, with every hint from well
// before the range to well past it: whatever the hint, the answer is that of a whole search.
TEST(walking_search, agrees_with_upper_bound_for_any_hint) {
  const std::array<int, 9> keys = {2, 4, 4, 4, 7, 9, 9, 12, 20};
  const std::span<const int> range(keys);
  for (int key = 0; key <= 22; ++key) {
    const size_t expected = std::ranges::upper_bound(keys, key) - keys.begin();
    for (size_t hint = 0; hint <= keys.size() + 2; ++hint)
      EXPECT_EQ(upper_bound_from(range, hint, key, std::identity()), expected)
          << "key " << key << ", hint " << hint;
  }
  EXPECT_EQ(upper_bound_from(range, SIZE_MAX, 5, std::identity()), 4U);
  EXPECT_EQ(upper_bound_from(std::span<const int>(), 0, 5, std::identity()), 0U);
}

}  // namespace
}  // namespace marlkit
