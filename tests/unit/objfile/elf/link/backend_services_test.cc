/*
 * Checks link services of the ELF back end on small objects built in memory. The fixture opens a
 * little-endian link; the tests that need inputs load them into it, set link data such as
 * reference counts by hand, call a service and look at what it left behind. Messages gather in
 * reports in the order in which they were given.
 */
#include "objfile/elf/link/backend_services.h"

#include "objfile/elf/file_record.h"
#include "objfile/elf/link/kept_sections.h"
#include "objfile/elf/link/virtual_tables.h"
#include "tests/unit/objfile/link/link_fixture.h"

namespace marlkit {
namespace {

using testing::ElementsAre;

class backend_services : public link_fixture {
 protected:
  backend_services() { start_link("elf32-rx-le"); }
  elf_link_hash_entry& elf_entry(std::string_view name) { return as_elf_entry(entry(name)); }
};

TEST_F(backend_services, a_complex_relocation_fills_the_field_that_its_addend_describes) {
  constexpr int64_t from_low_end = 1 << 27;
  constexpr int64_t is_signed = 1 << 28;
  constexpr int64_t truncates = 1 << 29;
  // Eight bits of a word of two little-endian halves, the high half first.
  const auto apply = [&](int64_t start_and_flags, uint64_t value, reloc_result expected) {
    byte_vector word(4, 0xff);
    // The addend packs the start into its low six bits, the length at bit 6, the word size in
    // bytes at bit 18 and the size of the halves at bit 22.
    const elf_rela_record reloc{.r_addend = start_and_flags | 8 << 6 | 4 << 18 | 2 << 22};
    EXPECT_EQ(oxl_elf_perform_complex_relocation(*output, word, reloc, value), expected);
    return word;
  };
  // Bit 19 is the top of the field, which spans bits 12 to 19: 0xffffffff becomes 0xfff12fff,
  // stored as the halves 0xfff1 and 0x2fff.
  EXPECT_THAT(apply(19 | from_low_end, 0x12, reloc_result::ok),
              ElementsAre(0xf1, 0xff, 0xff, 0x2f));
  EXPECT_THAT(apply(0, 0x80, reloc_result::ok), ElementsAre(0xff, 0x80, 0xff, 0xff));
  // Signed, 0x80 exceeds the limit of 127; 0x100 needs nine bits but may be cut; 30 + 8 passes the
  // end of the 32-bit word.
  apply(is_signed, 0x80, reloc_result::overflow);
  apply(truncates, 0x100, reloc_result::ok);
  apply(30, 0, reloc_result::not_supported);
}

TEST_F(backend_services, only_referenced_symbols_get_a_place_in_the_got) {
  object_file& input = make_object("a.o", {}, {{"used"}, {"unused"}});
  load(input);
  // The field holds reference counts before the call and offsets after it. Locals are placed
  // first, at 0 and 4, then the global at 8; a count of zero gives -1.
  elf_data(input).link.local_got = {2, 0, 1};
  elf_entry("used").got = 5;
  elf_entry("unused").got = 0;
  oxl_elf_gc_common_finalize_got_offsets(*output, info);
  EXPECT_THAT(elf_data(input).link.local_got, ElementsAre(0, -1, 4));
  EXPECT_EQ(elf_entry("used").got, 8);
  EXPECT_EQ(elf_entry("unused").got, -1);
}

TEST_F(backend_services, a_virtual_function_is_kept_by_a_call_through_its_class_or_a_base) {
  object_file& input = make_object(
      "a.o",
      {{".table", byte_vector(16), {{4, "f0"}, {8, "f1"}, {12, "f2"}}},
       {".f0", {0}},
       {".f1", {0}},
       {".f2", {0}}},
      {{"derived", ".table", 4}, {"base"}, {"f0", ".f0"}, {"f1", ".f1"}, {"f2", ".f2"}});
  load(input);
  elf_entry("derived").symbol_size = 12;
  // The child class is found by the symbol at the given offset: "derived" lies at 4, nothing lies
  // at 8.
  ASSERT_TRUE(oxl_elf_gc_record_vtinherit(section(input, ".table"), &elf_entry("base"), 4));
  EXPECT_FALSE(oxl_elf_gc_record_vtinherit(section(input, ".table"), nullptr, 8));
  // Slots are named by their byte offset in the class. Slot 0 of the base keeps f0 in the derived
  // class too, 8 keeps f2, and no call names 4, so f1 goes.
  oxl_elf_gc_record_vtentry(input, elf_entry("base"), 0);
  oxl_elf_gc_record_vtentry(input, elf_entry("derived"), 8);

  info.gc_symbol_list = {"derived"};
  info.print_gc_sections = true;
  ASSERT_TRUE(output->target->gc_sections(*output, info));
  EXPECT_THAT(reports, ElementsAre("a.o: .table+8: No symbol found for INHERIT",
                                   "Removing unused section '.f1' in file 'a.o'"));
}

TEST_F(backend_services, a_duplicate_that_must_be_the_same_is_compared) {
  const byte_vector copies[] = {{1, 2}, {1, 2}, {1, 3}, {1}};
  for (const byte_vector& copy : copies) {
    object_file& input = make_object(format("%d.o", inputs.size()), {{".once", copy}}, {});
    section(input, ".once").flags |= LINK_ONCE | LINK_ONCE_SAME_CONTENTS;
    _oxl_elf_section_already_linked(section(input, ".once"), info);
    // The first copy stays and each later one is dropped, even where it differs; the difference
    // only causes a message.
    EXPECT_EQ(section(input, ".once").is_discarded(), inputs.size() > 1);
  }
  EXPECT_THAT(reports, ElementsAre("2.o: warning: duplicate section `.once' has different contents",
                                   "3.o: duplicate section `.once' has different size"));
}

}  // namespace
}  // namespace marlkit
