/*
 * Checks how a symbol name picks a version node out of several, using glob patterns held in
 * memory. A small pattern list stands in as each node's globals and locals, and a lambda turns the
 * lookup's answer into a short text: the node name, "hidden", or "none".
 */
#include "objfile/link/version_tree.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

namespace marlkit {
namespace {

class patterns : public version_expr_head {
 public:
  patterns(std::initializer_list<std::string> texts) {
    for (const std::string& text : texts)
      list.push_back({.pattern = text, .literal = text.find('*') == std::string::npos});
  }

  version_expr* match(const version_expr* previous, std::string_view name) override {
    // A null previous starts the walk at the front. Otherwise previous must point into this list,
    // and the search resumes just after it.
    for (size_t i = previous ? previous - list.data() + 1 : 0; i < list.size(); ++i) {
      if (fnmatch(list[i].pattern.c_str(), std::string(name).c_str(), 0) == 0)
        return &list[i];
    }
    return nullptr;
  }

  std::vector<version_expr> list;
};

TEST(version_tree, the_most_specific_pattern_gives_a_symbol_its_version) {
  patterns first_globals{"exact", "old", "wild*"};
  patterns first_locals{"*"};
  patterns second_globals{"exact", "*"};
  patterns second_locals{"wild_card", "private*"};
  // This mark alone makes "old" come out hidden although it is a global.
  first_globals.list[1].symver = true;
  version_node first{"V1", 1, &first_globals, &first_locals, {}};
  version_node second{"V2", 2, &second_globals, &second_locals, {}};
  const std::vector<version_node*> both = {&first, &second};

  const auto version = [](std::span<version_node* const> nodes, std::string_view name) {
    const auto choice = oxl_find_version_for_sym(nodes, name);
    return !choice ? "none" : choice->node->name + (choice->hide ? " hidden" : "");
  };
  // Both nodes list "exact" literally, and the earlier one wins.
  EXPECT_EQ(version(both, "exact"), "V1");
  EXPECT_EQ(version(both, "old"), "V1 hidden");
  EXPECT_EQ(version(both, "wilder"), "V1");
  EXPECT_EQ(version(both, "wild_card"), "V2 hidden");
  EXPECT_EQ(version(both, "private_part"), "V2 hidden");
  // A global "*" in V2 beats the local "*" in V1.
  EXPECT_EQ(version(both, "other"), "V2");
  EXPECT_EQ(version(std::span(both).first(1), "other"), "V1 hidden");
  EXPECT_EQ(version({}, "other"), "none");
  EXPECT_TRUE(first_globals.list[0].script);
  EXPECT_FALSE(second_globals.list[0].script);
}

}  // namespace
}  // namespace marlkit
