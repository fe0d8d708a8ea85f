// Patterns against the C library's own matching, in a locale that reads text as UTF-8.

#include "linker/script/name_pattern.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace marlkit::vk {
namespace {

TEST(name_pattern, matches_as_fnmatch_does) {
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "C.UTF-8");
  // One star between plain parts, parts that overlap in a short name, other wildcards, an
  // escaped star, and names and patterns with bytes above 0x7f, valid UTF-8 or not.
  const std::vector<std::string> patterns = {
      ".text.*_unlikely", "ab*ba", "*_x", "x_*", "a*b*c", "a?*c", "a[bc]*d", "\\*a*b", "\xc3\xa9*x",
  };
  const std::vector<std::string> names = {
      "",
      ".text.",
      ".text._unlikely",
      ".text.unlikely",
      ".text.f_unlikely",
      ".text.f_unlikely.x",
      ".text.\xc3\xa9_unlikely",
      ".text.\xe9_unlikely",
      "aba",
      "abba",
      "ab/ba",
      "_x",
      "x_",
      "abc",
      "abbc",
      "acbd",
      "*ab",
      "\xc3\xa9x",
      "\xe9x",
  };
  for (const std::string& pattern : patterns) {
    for (const std::string& name : names) {
      SCOPED_TRACE(testing::PrintToString(pattern) + " against " + testing::PrintToString(name));
      EXPECT_EQ(name_pattern(pattern).matches(name),
                fnmatch(pattern.c_str(), name.c_str(), 0) == 0);
    }
  }
  std::setlocale(LC_CTYPE, previous.c_str());
}

}  // namespace
}  // namespace marlkit::vk
