/*
 * Checks which patterns of a dynamic list match a symbol name, and in what order. The fixture
 * appends patterns one at a time, and the list is finalized before it is asked for matches.
 */
#include "linker/script/version_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace marlkit::vk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class version_matching : public testing::Test {
 protected:
  void add(std::string_view text, std::optional<std::string_view> language = {},
           pattern_form form = pattern_form::bare) {
    versions_.append_dynamic_list({versions_.new_vers_pattern(text, language, form)});
  }

  std::vector<std::string> matches(std::string_view name) {
    std::vector<std::string> found;
    // Each call takes the previous answer and gives the next one. Null starts the search and also
    // ends it.
    for (const version_expr* match = nullptr;
         (match = options_.link_info.dynamic_list->match(match, name));)
      found.push_back(match->pattern);
    return found;
  }

  linker_options options_;
  diagnostics messages_{"vk", options_};
  version_script versions_{options_, messages_};
};

TEST_F(version_matching, plain_names_come_first_and_then_the_newest_wildcards) {
  for (std::string_view text : {"*", "foo", "f[o]o", "foo", "bar"})
    add(text);
  add("foo", "c++");
  versions_.finalize_dynamic_list();
  // "foo" was added three times but is found twice. "f[o]o" was added after "*" and so precedes
  // it.
  EXPECT_THAT(matches("foo"), ElementsAre("foo", "foo", "f[o]o", "*"));
}

TEST_F(version_matching, escapes_and_quotes_disarm_wildcards) {
  add("a\\*");
  add("b*", {}, pattern_form::quoted);
  versions_.finalize_dynamic_list();
  // The backslash is gone from the stored pattern, yet the star stands only for itself.
  EXPECT_THAT(matches("a*"), ElementsAre("a*"));
  EXPECT_THAT(matches("b*"), ElementsAre("b*"));
  EXPECT_THAT(matches("ax"), IsEmpty());
  EXPECT_THAT(matches("bx"), IsEmpty());
}

TEST_F(version_matching, only_cxx_patterns_see_the_demangled_name) {
  add("ns::*");
  add("ns::f*", "C++");
  add("ns::f(int)", "C++");
  versions_.append_dynamic_list_cpp_new();
  versions_.finalize_dynamic_list();
  // The name demangles to ns::f(int). "ns::*" would match that text, but without a language it is
  // held to the mangled name.
  EXPECT_THAT(matches("_ZN2ns1fEi"), ElementsAre("ns::f(int)", "ns::f*"));
  EXPECT_THAT(matches("_Znwj"), ElementsAre("operator new*"));
}

}  // namespace
}  // namespace marlkit::vk
