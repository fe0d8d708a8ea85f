/*
 * Checks the records that the rest of the library is built on: sections and their symbols,
 * architectures, reports and errors, demangled names, and the hash and string tables. Most tests
 * create an output object and look at what the library hands back for it, often by the address of
 * the record, because being the same record matters and not just having equal fields. The pseudo
 * sections, the default table size and the error handler are shared beyond one object, so tests
 * that touch them depend on how that state is restored.
 */
#include "objfile/core/name_hash_table.h"
#include "objfile/core/string_index_table.h"
#include "objfile/core/target_choice.h"
#include "tests/unit/library_fixture.h"

namespace marlkit {
namespace {

using records = library_fixture;
using testing::ElementsAre;

TEST_F(records, sections_of_one_name_are_found_in_the_order_of_creation) {
  const unique_object_file file = new_object("a.o");
  section_record* first = oxl_make_section(*file, "s");
  EXPECT_EQ(oxl_make_section(*file, "s"), nullptr);
  section_record* second = oxl_make_section_anyway(*file, "s", CODE);
  oxl_make_section_anyway(*file, "s", CODE);
  oxl_make_section(*file, "s.1");

  EXPECT_EQ(oxl_make_section_old_way(*file, "s"), first);
  EXPECT_EQ(oxl_get_section_by_name_if(*file, "s", [](section_record& s) { return s.has(CODE); }),
            second);
  // The name s.1 is taken by the section made above, so the first free number is 2.
  EXPECT_EQ(oxl_get_unique_section_name(*file, "s"), "s.2");
  EXPECT_EQ(oxl_make_section(*file, "*UND*"), nullptr);
  EXPECT_EQ(oxl_make_section_old_way(*file, "*UND*"), &undefined_section());
  // Removal unlinks the record but must not destroy it, since `contains` is still asked about it.
  // Of the four sections made, three remain.
  file->sections.remove(*second);
  EXPECT_FALSE(file->sections.contains(*second));
  EXPECT_EQ(std::ranges::distance(file->sections), 3);
}

TEST_F(records, a_section_symbol_is_made_once_and_a_pseudo_section_lends_the_askers_own) {
  section_record& absolute = absolute_section();
  symbol_record* const shared = &oxl_section_symbol(absolute);
  {
    // The block ends the life of the file on purpose. While it lives, the symbol of the shared
    // absolute section answers for this file; afterwards the shared symbol must be back, without
    // an owner that no longer exists.
    const unique_object_file file = new_object("a.o");
    section_record& code = *oxl_make_section(*file, "P", CODE);
    symbol_record& symbol = oxl_section_symbol(code);
    EXPECT_EQ(&oxl_section_symbol(code), &symbol);
    EXPECT_EQ(std::tuple(symbol.owner, symbol.name, symbol.section, symbol.flags, symbol.value),
              std::tuple(file.get(), "P", &code, SYMBOL_SECTION, 0));

    EXPECT_EQ(oxl_make_section_old_way(*file, "*ABS*"), &absolute);
    EXPECT_EQ(oxl_section_symbol(absolute).owner, file.get());
    EXPECT_EQ(oxl_section_symbol(absolute).section, &absolute);
  }
  EXPECT_EQ(oxl_section_symbol(absolute).owner, nullptr);
  EXPECT_EQ(oxl_section_symbol(absolute).name, "*ABS*");
  EXPECT_EQ(&oxl_section_symbol(absolute), shared);
}

TEST_F(records, section_contents_are_bounded_and_fix_the_layout) {
  const unique_object_file file = new_object("a.o");
  section_record& data = *oxl_make_section(*file, "D", CONTENTS);
  section_record& zeros = *oxl_make_section(*file, "B", ALLOC);
  data.size = zeros.size = 4;
  byte_vector buffer{1, 1, 1, 1};
  EXPECT_FALSE(oxl_set_section_contents(*file, zeros, buffer));
  EXPECT_EQ(oxl_errmsg(), "Section has no contents");
  // Adding the 4 bytes to this offset wraps round to 2, which would look like a range inside the
  // section. The bounds check must not rest on that sum.
  EXPECT_FALSE(oxl_set_section_contents(*file, data, buffer, UINT64_MAX - 1));
  EXPECT_EQ(oxl_errmsg(), "Bad value");
  ASSERT_TRUE(oxl_set_section_contents(*file, data, buffer));
  // Once contents have been written the layout is fixed, and the size can no longer be set through
  // the library. The test below therefore assigns the field directly.
  EXPECT_FALSE(oxl_set_section_size(*file, data, 8));
  ASSERT_TRUE(oxl_get_section_contents(*file, zeros, buffer));
  EXPECT_THAT(buffer, ElementsAre(0, 0, 0, 0));

  data.size = uint64_t{1} << 40;
  EXPECT_EQ(oxl_malloc_and_get_section(*file, data), std::nullopt);
  EXPECT_EQ(oxl_errmsg(), "File truncated");
}

TEST_F(records, symbols_get_their_class_letters) {
  // The section's name goes before its flags: .sdata2 gives g although it is marked as code. Other
  // names fall back on the flags, and a global symbol turns the letter into a capital. Weak and
  // unique symbols get their letter whatever the section holds.
  const struct {
    std::string_view section;
    section_flags holds;
    symbol_flags flags;
    char letter;
  } cases[] = {{".text.x", 0, SYMBOL_GLOBAL, 'T'},
               {".sdata2", CODE, SYMBOL_LOCAL, 'g'},
               {"C", DATA | READONLY, SYMBOL_GLOBAL, 'R'},
               {"B", 0, SYMBOL_LOCAL, 'b'},
               {"note", CONTENTS | READONLY, SYMBOL_LOCAL, 'n'},
               {"P", CODE, SYMBOL_WEAK | SYMBOL_FUNCTION, 'W'},
               {"P", CODE, SYMBOL_UNIQUE, 'u'},
               {".text", CODE, 0, '?'}};
  for (const auto& c : cases) {
    section_record section{.flags = c.holds, .name = c.section};
    EXPECT_EQ(oxl_decode_symclass({.section = &section, .flags = c.flags}), c.letter) << c.section;
  }
  EXPECT_EQ(
      oxl_decode_symclass({.section = &undefined_section(), .flags = SYMBOL_WEAK | SYMBOL_OBJECT}),
      'v');
}

TEST_F(records, architectures_are_found_by_name_and_number) {
  for (const char* name : {"RX", "rx:rx", "rxrx", "rx:"})
    EXPECT_EQ(oxl_scan_arch(name), oxl_lookup_arch(architecture::rx, default_machine)) << name;
  for (const char* name : {"rx:117", "rx610", "arm"})
    EXPECT_EQ(oxl_scan_arch(name), nullptr) << name;
  EXPECT_FALSE(
      oxl_default_set_arch_mach(*new_object("a.o"), architecture::unknown, default_machine));
  EXPECT_EQ(oxl_get_target_info("elf32-rx-be")->architecture_name, "rx");
  EXPECT_EQ(oxl_get_target_info("srec")->architecture_name, std::nullopt);
}

TEST_F(records, reports_name_members_and_sections) {
  object_file archive("lib%d.a", io_direction::read);
  const unique_object_file member = _oxl_new_oxl_contained_in(archive, "m.o");
  // The file and the section come first among the arguments, wherever %B and %A stand in the
  // format, so the text for %s is last. The %d inside the archive's name must be printed as it is.
  oxl_report("%s in %B(%A), 100%%", *member, absolute_section(), "trouble");
  oxl_assert(false);
  EXPECT_THAT(reports,
              ElementsAre("trouble in lib%d.a(m.o)(*ABS*), 100%",
                          testing::ContainsRegex("assertion fail .*records_test.cc:[0-9]+$")));

  oxl_set_error(*member, library_error::file_truncated);
  EXPECT_EQ(oxl_errmsg(), "Error reading m.o: File truncated");
  EXPECT_EQ(oxl_errmsg(static_cast<library_error>(25)), "#<Invalid error code>");
  // The exit test matches what the child process writes to stderr, whereas the fixture collects
  // messages. The handler is replaced inside the child, so the parent keeps its own.
  const auto abort_aloud = [] {
    oxl_set_error_handler([](std::string_view message) { put_to(stderr, message); });
    _oxl_abort();
  };
  EXPECT_EXIT(abort_aloud(), testing::ExitedWithCode(1),
              "internal error, aborting at .*Please report this bug");
}

TEST_F(records, demangling_keeps_what_surrounds_the_name) {
  const unique_object_file file = new_object("a.o");
  // Without a file, the leading dot and the version after @ are set aside and put back. With a
  // file, its leading underscore is dropped first, so even a name that is not mangled comes back
  // changed, as main.
  EXPECT_EQ(oxl_demangle(nullptr, "._Z1fv@V1"), ".f()@V1");
  EXPECT_EQ(oxl_demangle(nullptr, "_main"), std::nullopt);
  EXPECT_EQ(oxl_demangle(file.get(), "__Z1fv"), "f()");
  EXPECT_EQ(oxl_demangle(file.get(), "_main"), "main");
}

TEST(name_hash_table, has_a_fixed_hash_order_and_growth) {
  // 'a' gives 0xc20061 and mixes to 0xf28079; the length makes that 0xf4807a, and then this.
  EXPECT_EQ(oxl_hash_name("a"), 0xc9a064u);
  name_hash_table<name_hash_entry> table(251);
  // 188 is three quarters of 251, rounded down, so the table is as full as it may get. The
  // insertion below is the 189th entry and makes it grow. The names are temporaries, hence the
  // copies.
  for (int i = 0; i < 188; ++i)
    table.lookup(format("s%d", i), key_storage::copy);
  EXPECT_EQ(table.size(), 251u);
  // Unlike `lookup`, `insert` adds a second entry of the same name, and `find` must give the newer
  // one even after the growth.
  const name_hash_entry& newer = table.insert("s0");
  EXPECT_EQ(table.size(), 2039u);
  EXPECT_EQ(table.find("s0"), &newer);

  std::vector<uint64_t> buckets;
  table.traverse(
      [&](name_hash_entry& entry) { buckets.push_back(oxl_hash_name(entry.name) % 2039); });
  EXPECT_EQ(buckets.size(), 189u);
  EXPECT_TRUE(std::ranges::is_sorted(buckets));

  EXPECT_EQ(oxl_hash_set_default_size(300), 509u);
  EXPECT_EQ(oxl_hash_set_default_size(1'000'000), 32749u);
  // The default outlives this test, so it must not stay at the extreme value tried above.
  oxl_hash_set_default_size(4051);
}

TEST(string_index_table, shares_texts_in_the_order_of_insertion) {
  string_index_table plain;
  // ab and its final zero fill 0 to 2, so c starts at 3. `append` stores a new copy at 5 without
  // sharing, and later additions still find the one at 3.
  EXPECT_THAT((std::array{plain.add("ab"), plain.add("c"), plain.add("ab"), plain.append("c")}),
              ElementsAre(0, 3, 0, 5));
  for (int i = 0; i < 1000; ++i)
    plain.add(format("%d", i));
  EXPECT_EQ(plain.add("c"), 3u);

  string_index_table prefixed(string_index_table::layout::length_prefixed);
  EXPECT_THAT((std::array{prefixed.add("ab"), prefixed.add("c"), prefixed.add("ab")}),
              ElementsAre(2, 7, 2));
  // The two bytes before a text hold its length with the final zero, high byte first. The index
  // points past them, at the text itself.
  EXPECT_THAT(prefixed.bytes(), ElementsAre(0, 3, 'a', 'b', 0, 0, 2, 'c', 0));
}

}  // namespace
}  // namespace marlkit
