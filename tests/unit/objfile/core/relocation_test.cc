/*
 * Checks relocation arithmetic on a small section whose addresses are known, so that the expected
 * bytes can be worked out by hand. The tests pass a site, which ties together the file, the input
 * section and its bytes, to the functions that apply, install or clear a relocation, then look at
 * both the result code and the bytes left behind.
 */
#include "tests/unit/library_fixture.h"

namespace marlkit {
namespace {

using testing::ElementsAre;

constexpr reloc_kind relative_half{.size = reloc_size::two_bytes,
                                   .bitsize = 16,
                                   .pc_relative = true,
                                   .complain_on_overflow = overflow_rule::signed_field,
                                   .dst_mask = 0xffff,
                                   .pcrel_offset = true};
constexpr reloc_kind half_in_place{.size = reloc_size::two_bytes,
                                   .bitsize = 16,
                                   .complain_on_overflow = overflow_rule::signed_field,
                                   .partial_inplace = true,
                                   .src_mask = 0xffff,
                                   .dst_mask = 0xffff};

// Four bytes that land at 0x1010, and a symbol at 0x1030.
class relocation_engine : public library_fixture {
 protected:
  unique_object_file file = new_object("a.o");
  section_record output{.vma = 0x1000};
  section_record input{.output_section = &output, .output_offset = 0x10, .size = 4};
  symbol_record symbol{.value = 0x20, .section = &input};
  byte_vector bytes{0xf0, 0x7f, 0xaa, 0xbb};
  // Refers to the members above, so it has to be declared after them.
  reloc_site site{*file, input, bytes};
};

TEST(overflow, depends_on_the_rule) {
  using enum overflow_rule;
  // The field is 8 bits wide and addresses have 32. A signed field holds -128 to 127, so
  // 0xffffff80 fits and 0xffffff7f, which is -129, does not. A bit field accepts either reading,
  // from -256 to 255.
  const std::tuple<overflow_rule, uint64_t, bool> cases[] = {{bit_field, 0xffffff00, false},
                                                             {bit_field, 0xff, false},
                                                             {bit_field, 0x100, true},
                                                             {signed_field, 0xffffff80, false},
                                                             {signed_field, 0xffffff7f, true},
                                                             {signed_field, 0x80, true},
                                                             {unsigned_field, 0xff, false},
                                                             {unsigned_field, 0x100, true},
                                                             {none, 0x100, false}};
  for (const auto& [rule, value, overflows] : cases)
    EXPECT_EQ(oxl_check_overflow(rule, 8, 0, 32, value) == reloc_result::overflow, overflows)
        << value;
}

TEST_F(relocation_engine, applies_a_relative_value) {
  // The symbol at 0x1030 plus the addend 1, less the place at 0x1012, gives 0x1f. The old bytes of
  // the field take no part.
  reloc_record reloc{&symbol, 2, 1, &relative_half};
  EXPECT_EQ(oxl_perform_relocation(reloc, site), reloc_result::ok);
  EXPECT_THAT(bytes, ElementsAre(0xf0, 0x7f, 0x1f, 0));
  // 0x1000 plus 4, less the place at 0x1010, is -12, stored as 0xfff4.
  EXPECT_EQ(_oxl_final_link_relocate(relative_half, site, 0, 0x1000, 4), reloc_result::ok);
  EXPECT_THAT(bytes, ElementsAre(0xf4, 0xff, 0x1f, 0));
}

TEST_F(relocation_engine, writes_the_field_also_when_it_complains) {
  // The field holds 0x7ff0, and adding 0x20 gives 0x8010, past the signed limit of 0x7fff. The sum
  // is stored all the same.
  EXPECT_EQ(_oxl_relocate_contents(half_in_place, *file, 0x20, bytes), reloc_result::overflow);
  symbol = {.section = &undefined_section()};
  reloc_record reloc{&symbol, 2, 1, &half_in_place};
  // An undefined symbol counts as 0, so just the addend 1 is added to the 0xbbaa in the field.
  EXPECT_EQ(oxl_perform_relocation(reloc, site), reloc_result::undefined);
  EXPECT_THAT(bytes, ElementsAre(0x10, 0x80, 0xab, 0xbb));
}

TEST_F(relocation_engine, moves_a_kept_relocation_and_touches_only_a_field_that_holds_its_addend) {
  reloc_record explicit_addend{&symbol, 0, 1, &address32_reloc_kind};
  reloc_record in_place{&symbol, 2, 1, &half_in_place};
  // A kept relocation moves by the section's offset of 0x10. The explicit addend becomes 0x20 +
  // 0x10 + 1 = 0x31, without the output address, and the bytes stay as they are. The field in
  // place does get the output address: 0xbbaa + 0x1031 = 0xcbdb.
  EXPECT_EQ(oxl_install_relocation(explicit_addend, site), reloc_result::ok);
  EXPECT_EQ(oxl_install_relocation(in_place, site), reloc_result::ok);
  EXPECT_EQ(explicit_addend.address, 0x10u);
  EXPECT_EQ(explicit_addend.addend, 0x31u);
  EXPECT_THAT(bytes, ElementsAre(0xf0, 0x7f, 0xdb, 0xcb));
}

TEST_F(relocation_engine, refuses_a_field_that_passes_the_end) {
  reloc_record reloc{&symbol, 3, 0, &relative_half};
  EXPECT_EQ(oxl_perform_relocation(reloc, site), reloc_result::out_of_range);
  // Two bytes at offset 3 would end at 5, one past the section, so nothing may be written.
  EXPECT_EQ(_oxl_final_link_relocate(relative_half, site, 3, 0, 0), reloc_result::out_of_range);
  EXPECT_EQ(_oxl_clear_contents(relative_half, *file, site.data.subspan(3)),
            reloc_result::out_of_range);
  EXPECT_THAT(bytes, ElementsAre(0xf0, 0x7f, 0xaa, 0xbb));
}

}  // namespace
}  // namespace marlkit
