#include "support/name_map.h"

#include <gmock/gmock.h>

#include <deque>
#include <string>

namespace marlkit {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Enough keys for the table to grow many times, and for some pairs of them to share the part of
// the hash that the table stores.
TEST(name_map, finds_every_key_across_growth_and_nothing_else) {
  std::deque<std::string> keys;
  name_map<size_t> map;
  for (size_t number = 0; number < 100'000; ++number) {
    keys.push_back("_module" + std::to_string(number % 7) + "_handler" + std::to_string(number));
    EXPECT_TRUE(map.try_emplace(keys.back(), number).second);
  }
  EXPECT_EQ(map.size(), keys.size());
  for (size_t number = 0; number < keys.size(); ++number) {
    const size_t* found = map.find(keys[number]);
    ASSERT_NE(found, nullptr) << keys[number];
    EXPECT_EQ(*found, number);
  }
  EXPECT_EQ(map.find("_module0_handler"), nullptr);
  EXPECT_EQ(map.find("_module0_handler00"), nullptr);
  EXPECT_EQ(map.find(""), nullptr);

  // A walk meets the entries in the order that they went in, whatever their hashes.
  size_t expected = 0;
  for (const auto& [key, value] : map) {
    ASSERT_EQ(value, expected) << key;
    EXPECT_EQ(key, keys[expected]);
    ++expected;
  }
  EXPECT_EQ(expected, keys.size());
}

TEST(name_map, keeps_its_keys_when_it_makes_room_in_advance) {
  name_map<int> map;
  map.try_emplace("kept", 1);
  map.reserve(1000);
  std::deque<std::string> keys;
  for (int number = 0; number < 1000; ++number)
    map.try_emplace(keys.emplace_back("key" + std::to_string(number)), number);
  EXPECT_EQ(*map.find("kept"), 1);
  for (int number = 0; number < 1000; ++number)
    EXPECT_EQ(*map.find(keys[number]), number);
  EXPECT_EQ(map.size(), 1001u);
}

// The key that the caller offers may be short-lived: the table must keep the one that `make` gives.
// While it makes the entry, the table still reads as it did before.
TEST(name_map, keeps_the_key_that_it_is_given_for_a_new_entry) {
  std::deque<std::string> kept;
  name_map<int> map;
  int made = 0;
  const auto enter = [&](std::string passing, int value) {
    return map.find_or_emplace(passing, [&] {
      ++made;
      EXPECT_FALSE(map.contains(passing));
      EXPECT_EQ(map.size(), static_cast<size_t>(value));
      return std::pair{std::string_view(kept.emplace_back(passing)), value};
    });
  };
  for (int number = 0; number < 100; ++number)
    EXPECT_TRUE(enter("name" + std::to_string(number), number).second);
  auto [value, is_new] = enter("name7", -1);
  EXPECT_FALSE(is_new);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(made, 100);
  for (const auto& [key, stored] : map)
    EXPECT_EQ(key.data(), kept[static_cast<size_t>(stored)].data());
  EXPECT_EQ(*map.find("name99"), 99);
}

TEST(name_map, keeps_the_first_value_unless_assigned) {
  name_map<int> map;
  EXPECT_EQ(map.find("a"), nullptr);
  EXPECT_TRUE(map.empty());
  map.try_emplace("a", 1);
  EXPECT_FALSE(map.try_emplace("a", 2).second);
  map.insert_or_assign("", 3);
  map.insert_or_assign("ab", 4);
  map.insert_or_assign("ab", 5);
  ++*map.find("a");

  std::vector<std::pair<std::string_view, int>> entries;
  for (const auto& [key, value] : map)
    entries.emplace_back(key, value);
  EXPECT_THAT(entries, ElementsAre(Pair("a", 2), Pair("", 3), Pair("ab", 5)));
  EXPECT_TRUE(map.contains(""));
  EXPECT_EQ(map.size(), 3u);
}

}  // namespace
}  // namespace marlkit
