// Sort keys of names against the plain comparison of their texts.

#include "linker/layout/name_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marlkit::vk {
namespace {

TEST(name_key, orders_every_pair_as_the_texts_do) {
  using namespace std::string_literals;
  // Names that agree in their first eight, sixteen or more bytes, that end inside or just past
  // them, that hold bytes above 0x7f, and that hold zero bytes, which are below nothing but the
  // end.
  const std::vector<std::string> names = {
      "",
      "P",
      "D_1",
      ".text",
      ".text.",
      ".text._module1",
      ".text._module12",
      ".text._module123",
      ".text._module123_handler4",
      ".text._module123_handler45",
      ".text._module124_handler4",
      ".text._module123_handlez4",
      ".text._module123_hbndlea4",
      ".text._module123_handler45_and_more_1",
      ".text._module123_handler45_and_more_2",
      ".text._module123_handler45\0"s,
      ".text._module123_handler45\0\0\0\0\0\0\0\0\0"s,
      ".text._m\xe9",
      ".text._m\x7f",
      "a\xe9",
      "b\x01",
      "ab"s,
      "ab\0"s,
      "ab\0\0\0\0\0\0\0x"s,
      "ab\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"s,
      "ab\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x01"s,
  };
  for (const std::string& a : names) {
    for (const std::string& b : names) {
      SCOPED_TRACE(testing::PrintToString(a) + " against " + testing::PrintToString(b));
      const std::string_view text_a = a;
      const std::string_view text_b = b;
      EXPECT_EQ(name_key(a) <=> name_key(b), text_a <=> text_b);
      EXPECT_EQ(name_key(a) == name_key(b), a == b);
    }
  }
}

}  // namespace
}  // namespace marlkit::vk
