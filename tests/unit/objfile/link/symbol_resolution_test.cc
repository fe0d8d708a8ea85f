/*
 * Feeds single symbols, small objects and an archive into a link and checks the resulting table
 * entries and callbacks. add() offers one symbol at a time on behalf of one input file, and the
 * overridden callbacks write what they are told to reports and let the link continue. State builds
 * up within a test, so a later symbol is judged against what earlier ones left behind.
 */
#include "objfile/link/symbol_resolution.h"

#include "objfile/link/generic_symbols.h"
#include "objfile/link/link_once.h"
#include "tests/unit/objfile/link/link_fixture.h"

namespace marlkit {
namespace {

using testing::ElementsAre;

class resolution : public link_fixture {
 protected:
  // The base class is complete by now, so its make_object() can write and open the input before
  // the link starts.
  resolution() : file(make_object("a.o", {{".text", {0}}}, {})) { start_link("srec"); }

  bool add(incoming_symbol symbol) {
    symbol.file = &file;
    // A symbol without a section counts as defined in ".text", so references must name the
    // undefined section.
    symbol.section = symbol.section ? symbol.section : &section(file, ".text");
    return _oxl_generic_link_add_one_symbol(info, symbol) != nullptr;
  }
  bool alias(std::string_view name, std::string_view target) {
    return add({.name = name, .flags = SYMBOL_INDIRECT, .string = target});
  }

  bool add_archive_element(object_file& member, std::string_view symbol) override {
    // Only a note is taken here. The member's own symbols are entered by the search after this
    // returns true.
    reports.push_back(concat({member.file_name, " for ", symbol}));
    return true;
  }
  bool multiple_definition(std::string_view name, const link_site&, const link_site&) override {
    reports.push_back(concat({"twice ", name}));
    return true;
  }
  bool add_to_set(link_hash_entry& set, reloc_code, const link_site& element) override {
    reports.push_back(format("set %s %d", set.name, element.offset));
    return true;
  }
  bool constructor_callback(bool is_constructor, std::string_view name, const link_site&) override {
    reports.push_back(concat({is_constructor ? "constructor " : "destructor ", name}));
    return true;
  }

  object_file& file;
};

TEST_F(resolution, a_common_is_aligned_by_its_size_and_placed_after_what_its_section_holds) {
  // The power is the logarithm rounded down and capped at 4: 3 gives 1, 6 gives 2, and 1000 gives
  // 4 instead of 9.
  for (const auto& [size, power] : {std::pair{1, 0u}, {3, 1u}, {6, 2u}, {1000, 4u}}) {
    const std::string name = format("c%d", size);
    ASSERT_TRUE(add({.name = name, .section = &common_section(), .value = uint64_t(size)}));
    EXPECT_EQ(entry(name).common_alignment_power, power);
  }
  section_record& commons = section(file, "COMMON");
  // With 5 bytes taken and an alignment of 4, "c6" goes to 8 and the section grows to 8 + 6 = 14.
  commons.size = 5;
  oxl_generic_define_common_symbol(entry("c6"));
  EXPECT_EQ(entry("c6").def_value, 8u);
  EXPECT_EQ(commons.size, 14u);
  EXPECT_EQ(commons.alignment_power, 2u);
}

TEST_F(resolution, an_alias_passes_references_and_set_elements_on_to_its_target) {
  ASSERT_TRUE(add({.name = "target", .flags = SYMBOL_WEAK, .section = &undefined_section()}));
  ASSERT_TRUE(add({.name = "a", .section = &undefined_section()}));
  ASSERT_TRUE(alias("a", "target"));
  // The target was weakly undefined. The strong reference to "a" now counts for it and makes it
  // plainly undefined.
  EXPECT_EQ(entry("target").state, link_hash_undefined);

  ASSERT_TRUE(add({.name = "a", .flags = SYMBOL_CONSTRUCTOR, .value = 7}));
  // Repeating the same alias is silent; only the different target of the next line is reported as
  // a second definition.
  ASSERT_TRUE(alias("a", "target"));
  ASSERT_TRUE(alias("a", "other"));
  EXPECT_THAT(reports, ElementsAre("set target 7", "twice a"));
}

TEST_F(resolution, aliases_may_not_form_a_loop_of_any_length) {
  // The chain is a to b to c, so the next alias closes a loop of three, which a check of the
  // direct target alone would miss.
  ASSERT_TRUE(alias("a", "b") && alias("b", "c"));
  EXPECT_FALSE(alias("c", "a"));
  EXPECT_FALSE(alias("d", "d"));
  EXPECT_EQ(oxl_get_error(), library_error::invalid_operation);
  EXPECT_THAT(reports, ElementsAre("a.o: indirect symbol `c' to `a' is a loop",
                                   "a.o: indirect symbol `d' to `d' is a loop"));
}

TEST_F(resolution, collecting_reports_names_of_constructors_and_destructors) {
  object_file& named = make_object("b.o", {{".text", {0}}},
                                   {{"__GLOBAL_.I.a", ".text"},
                                    {"_GLOBAL_$D$b", ".text"},
                                    {"_GLOBAL_.I$c", ".text"},
                                    {"GLOBAL_.I.d", ".text"},
                                    {"_GLOBAL_.I", ".text"}});
  ASSERT_TRUE(_oxl_generic_link_add_symbols_collect(named, info));
  EXPECT_THAT(reports, ElementsAre("constructor __GLOBAL_.I.a", "destructor _GLOBAL_$D$b"));
}

// "late" pulls in late.o, which leaves rival.o unneeded. late.o in turn refers to "early", so
// early.o is taken although it comes first in the archive. The weak reference pulls in nothing.
TEST_F(resolution, a_generic_archive_search_follows_the_undefined_list) {
  const std::vector<section_sketch> text = {{".text", {0}}};
  object_file& archive = make_archive({
      &make_object("early.o", text, {{"early", ".text"}}),
      &make_object("small.o", text, {{"shared", "", 4}}),
      &make_object("large.o", text, {{"shared", "", 24}}),
      &make_object("late.o", text, {{"late", ".text"}, {"early"}}),
      &make_object("rival.o", text, {{"late", ".text"}}),
      &make_object("weak.o", text, {{"weak", ".text"}}),
  });
  ASSERT_TRUE(add({.name = "late", .section = &undefined_section()}));
  ASSERT_TRUE(add({.name = "shared", .section = &undefined_section()}));
  ASSERT_TRUE(add({.name = "weak", .flags = SYMBOL_WEAK, .section = &undefined_section()}));

  ASSERT_TRUE(_oxl_generic_link_add_symbols(archive, info));
  EXPECT_THAT(reports, ElementsAre("late.o for late", "early.o for early"));
  // Common definitions do not pull in their members. The entry becomes common with the larger
  // size, 24 rather than 4, and belongs to the file that made the reference.
  EXPECT_EQ(entry("shared").state, link_hash_common);
  EXPECT_EQ(entry("shared").common_size, 24u);
  EXPECT_EQ(entry("shared").file(), &file);
}

TEST_F(resolution, a_duplicate_section_is_reported_as_its_rule_says) {
  section_record& kept = section(file, ".text");
  kept.flags |= LINK_ONCE;
  // The first section seen under a name is the one that is kept, so this call must precede the
  // duplicates.
  _oxl_generic_section_already_linked(kept, info);

  section_record& duplicate = section(make_object("b.o", {{".text", {0, 0}}}, {}), ".text");
  // The discard rule is silent, the one-only rule reports any duplicate, and the same-size rule
  // reports 2 bytes against 1.
  for (const section_flags rule : {LINK_ONCE_DISCARD, LINK_ONCE_ONE_ONLY, LINK_ONCE_SAME_SIZE}) {
    duplicate.flags = LINK_ONCE | rule;
    _oxl_generic_section_already_linked(duplicate, info);
    // The link to the kept section is reset each time, so that every rule has to set it anew.
    EXPECT_EQ(std::exchange(duplicate.kept_section, nullptr), &kept);
  }
  EXPECT_FALSE(kept.is_discarded());
  EXPECT_THAT(reports, ElementsAre("b.o: warning: ignoring duplicate section `.text'\n",
                                   "b.o: warning: duplicate section `.text' has different size\n"));
}

}  // namespace
}  // namespace marlkit
