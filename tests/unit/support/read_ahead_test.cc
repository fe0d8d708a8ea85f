#include "support/read_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <forward_list>
#include <numeric>
#include <span>
#include <string>
#include <vector>

namespace marlkit {
namespace {

// The events of a walk over 0..count-1 in which the first of two stages is handed the element four
// steps on and the second the element two steps on: "v3" is a visit, "a1:7" a stage asked of one.
template <class Range>
std::vector<std::string> events_of(Range& range) {
  std::vector<std::string> events;
  const auto stage = [&](int number) {
    return [&events, number](int element) {
      events.push_back("a" + std::to_string(number) + ":" + std::to_string(element));
    };
  };
  for (int element : read_ahead<2>(range, stage(0), stage(1)))
    events.push_back("v" + std::to_string(element));
  return events;
}

std::vector<std::string> expected_events(int count) {
  std::vector<std::string> events;
  for (int at = 0; at < count; ++at) {
    if (at + 4 < count)
      events.push_back("a0:" + std::to_string(at + 4));
    if (at + 2 < count)
      events.push_back("a1:" + std::to_string(at + 2));
    events.push_back("v" + std::to_string(at));
  }
  return events;
}

// Every element is visited once and in order, whatever the length against the distances, and each
// stage is asked of each element that lies far enough on, once, before the walk comes to it.
TEST(read_ahead, visits_in_order_and_asks_each_stage_its_distance_ahead) {
  for (int count : {0, 1, 2, 3, 4, 5, 9}) {
    std::vector<int> elements(count);
    std::iota(elements.begin(), elements.end(), 0);
    EXPECT_EQ(events_of(elements), expected_events(count)) << count << " elements";
    std::forward_list<int> chain(elements.begin(), elements.end());
    EXPECT_EQ(events_of(chain), expected_events(count)) << count << " elements in a chain";
  }
}

// The walk may change the element in hand.
TEST(read_ahead, hands_the_walk_the_element_itself) {
  std::vector<int> elements = {1, 2, 3};
  for (int& element : read_ahead(elements, [](const int& ahead) { ask_for(ahead); }))
    element *= 10;
  EXPECT_EQ(elements, (std::vector<int>{10, 20, 30}));
}

// Each batch is handed over whole as the walk comes to its first element, the last one short, and
// the stages of single elements come after it as in read_ahead.
TEST(read_ahead_batches, hands_over_each_batch_before_its_first_visit) {
  for (int count : {0, 1, 3, 7}) {
    std::vector<int> elements(count);
    std::iota(elements.begin(), elements.end(), 0);
    std::vector<std::string> events;
    const auto ask = [&](std::span<const int> batch) {
      std::string event = "a";
      for (int element : batch)
        event += std::to_string(element);
      events.push_back(event);
    };
    const auto stage = [&](int element) { events.push_back("s" + std::to_string(element)); };
    for (int element : read_ahead_batches<3, 2>(std::span<const int>(elements), ask, stage))
      events.push_back("v" + std::to_string(element));
    std::vector<std::string> expected;
    for (int at = 0; at < count; ++at) {
      if (at % 3 == 0) {
        std::string event = "a";
        for (int element = at; element < std::min(at + 3, count); ++element)
          event += std::to_string(element);
        expected.push_back(event);
      }
      if (at + 2 < count)
        expected.push_back("s" + std::to_string(at + 2));
      expected.push_back("v" + std::to_string(at));
    }
    EXPECT_EQ(events, expected) << count << " elements";
  }
}

}  // namespace
}  // namespace marlkit
