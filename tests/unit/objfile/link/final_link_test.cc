/*
 * Drives the last stage of a link with hand-made output sections and link orders, then checks the
 * written file or the adjusted symbols. start_link() picks the output format, and with it the link
 * code under test, so it comes first in each case. Sections are either described by orders
 * directly or tied to an input through place().
 */
#include "objfile/link/excluded_sections.h"
#include "objfile/link/relocated_contents.h"
#include "tests/unit/objfile/link/link_fixture.h"

namespace marlkit {
namespace {

using testing::ElementsAre;

class final_link : public link_fixture {
 protected:
  // True lets the link go on after the report, so a failure must come from the link itself.
  bool unattached_reloc(std::string_view name, const link_site&) override {
    reports.push_back(concat({"unattached ", name}));
    return true;
  }

  section_record& make_output_section(std::string_view name, section_flags flags, uint64_t size,
                                      uint64_t address = 0) {
    section_record& made = *oxl_make_section(*output, name, ALLOC | LOAD | CONTENTS | flags);
    made.size = size;
    made.vma = address;
    // An output section counts as its own output section, so its address can be worked out like
    // that of an input section.
    made.output_section = &made;
    return made;
  }

  // The order asks for a relocation of four bytes at the offset, with a fixed addend of 3 that the
  // expectations show.
  static link_order address_of(std::string_view symbol, uint64_t offset,
                               reloc_code code = OXL_RELOC_32) {
    return {offset, 4,
            std::make_shared<const link_order_reloc>(
                link_order_reloc{.code = code, .symbol_name = symbol, .addend = 3})};
  }
};

TEST_F(final_link, a_fill_pattern_is_repeated_or_cut_without_losing_step) {
  start_link("binary");
  constexpr uint64_t long_gap = 200'000;
  const link_order_data pattern{{1, 2, 3}};
  // Each order starts the pattern afresh: the first is cut to 1 2, and the second begins with 1
  // again. 200,000 is no multiple of 3, so its end is cut as well.
  make_output_section(".data", 0, 2 + long_gap).link_orders = {{0, 2, pattern},
                                                               {2, long_gap, pattern}};
  byte_vector expected = {1, 2};
  for (uint64_t i = 0; i < long_gap; ++i)
    expected.push_back(1 + i % 3);
  EXPECT_EQ(contents(finish_link(), ".data"), expected);
}

TEST_F(final_link, a_relocation_order_against_an_unknown_symbol_fails_the_generic_link) {
  start_link("elf32-little");
  info.relocatable = true;
  make_output_section(".data", 0, 4).link_orders = {address_of("nobody", 0, OXL_RELOC_CTOR)};
  EXPECT_FALSE(output->target->final_link(*output, info));
  EXPECT_EQ(oxl_get_error(), library_error::bad_value);
  EXPECT_THAT(reports, ElementsAre("unattached nobody"));
}

TEST_F(final_link, relocation_orders_name_sections_for_defined_symbols_and_keep_undefined_ones) {
  start_link("elf32-rx-le");
  info.relocatable = true;
  info.symbol_strip = strip_some;
  object_file& input = make_object("a.o", {{".text", {0}}}, {{"known", ".text"}, {"wanted"}});
  load(input);
  place(section(input, ".text"), 0);
  make_output_section(".data", 0, 8).link_orders = {address_of("known", 0),
                                                    address_of("wanted", 4)};

  object_file& linked = finish_link();
  const symbol_vector symbols = oxl_canonicalize_symtab(linked).value();
  const reloc_vector relocs = *oxl_canonicalize_reloc(linked, section(linked, ".data"), symbols);
  for (const reloc_record& reloc : relocs)
    reports.push_back(format("%d %s+%d", reloc.address, reloc.symbol->name, reloc.addend));
  // "known" is at offset 0 of ".text", so its relocation becomes the section plus 0 + 3. "wanted"
  // has no section to stand in for it and keeps its name.
  EXPECT_THAT(reports, ElementsAre("0 .text+3", "4 wanted+3"));
}

// The symbol's address is 0x200 + 4 + 1 = 0x205 and has to survive the move. In ".text" at 0x100
// its value becomes 0x105. In ".data" at 0x300 it wraps below zero, and adding the section address
// wraps it back.
TEST_F(final_link, a_symbol_of_a_removed_section_moves_to_the_neighbour_most_like_its_own) {
  start_link("elf32-rx-le");
  section_record& code = make_output_section(".text", CODE | READONLY, 1, 0x100);
  section_record& removed = make_output_section(".gone", EXCLUDE, 0, 0x200);
  section_record& data = make_output_section(".data", DATA, 1, 0x300);
  output->sections.remove(removed);

  for (const auto& [flags, neighbour] : {std::pair{READONLY, &code}, {DATA, &data}}) {
    section_record input{.flags = ALLOC | flags, .output_section = &removed, .output_offset = 4};
    entry("s").define(input, 1);
    _oxl_fix_excluded_sec_syms(*output, info);
    EXPECT_EQ(entry("s").def_section, neighbour);
    EXPECT_EQ(entry("s").address(), 0x205u);
  }
}

TEST_F(final_link, a_relocated_read_sees_the_links_placement_and_leaves_it_as_it_was) {
  start_link("elf32-rx-le");
  object_file& input =
      make_object("a.o",
                  {{".text", {0, 0}},
                   {".lost", {0, 0}},
                   {".debug_info", byte_vector(8, 0xff), {{0, "kept"}, {4, "lost"}}, DEBUGGING}},
                  {{"kept", ".text", 1}, {"lost", ".lost", 1}});
  section_record& debug = section(input, ".debug_info");
  // Nothing is placed yet, so both symbols resolve to their value of 1, and the 0xff bytes are
  // overwritten. The temporary placement must be undone, as the next check shows.
  EXPECT_EQ(oxl_simple_get_relocated_section_contents(input, debug),
            byte_vector({1, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(debug.output_section, nullptr);

  place(section(input, ".text"), 0x1200);
  // An input section sent to the absolute section counts as removed, so "lost" yields 0, while
  // "kept" yields 0x1200 + 1.
  section(input, ".lost").output_section = &absolute_section();
  EXPECT_EQ(oxl_simple_get_relocated_section_contents(input, debug),
            byte_vector({1, 0x12, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace marlkit
