/*
 * Checks the tables and settings that the library keeps for ELF files, from string tables and
 * symbol records to object attributes, core notes and page sizes. Expected bytes are mostly
 * written out, so the tests pin down the layout as well as the content. Symbols, relocations and
 * attributes are also read back after writing.
 */
#include "objfile/elf/services.h"
#include "objfile/elf/write/core_notes.h"
#include "tests/unit/objfile/elf/elf_fixture.h"

namespace marlkit {
namespace {

using namespace std::string_view_literals;
using testing::ElementsAre;
using elf_tables = elf_fixture;

constexpr attribute_vendor gnu = attribute_vendor::gnu;

TEST_F(elf_tables, strings_share_tails_and_unreferenced_ones_vanish) {
  elf_strtab_builder names;
  const uint32_t tail = names.add("bcd");
  const uint32_t dropped = names.add("unused");
  // The builder needs its own copy here, since the temporary string is gone after this statement.
  const uint32_t other = names.add_copy(std::string("xy"));
  const uint32_t whole = names.add("abcd");
  const uint32_t last = names.add("d");
  EXPECT_EQ(names.add("bcd"), tail);
  // "bcd" was added twice, so one reference is left and it stays; "unused" drops to none and gets
  // no bytes.
  names.delref(tail);
  names.delref(dropped);
  // Offsets are asked for only after this call has laid out the table. "abcd" starts at 4 and also
  // serves "bcd" at 5 and "d" at 7.
  names.finalize();
  EXPECT_THAT((std::array{names.offset(other), names.offset(whole), names.offset(tail),
                          names.offset(last)}),
              ElementsAre(1, 4, 5, 7));
  EXPECT_EQ(names.contents(), text_bytes("\0xy\0abcd\0"sv));
  EXPECT_THAT(reports, ElementsAre());
}

// The three end alike in more than eight bytes, and the first two differ in a byte of the top half,
// which orders as unsigned: the shortest goes inside the next one in that order.
TEST_F(elf_tables, a_tail_lies_in_the_string_that_follows_it_in_order) {
  elf_strtab_builder names;
  const uint32_t tail = names.add("_common_tail9");
  const uint32_t plain = names.add("a_common_tail9");
  const uint32_t high = names.add("\xe9_common_tail9");
  names.finalize();
  // The plain string starts at 1 and the shared tail one byte later. Signed bytes would put 0xe9
  // before 'a' and so the tail inside the other string.
  EXPECT_THAT((std::array{names.offset(tail), names.offset(plain), names.offset(high)}),
              ElementsAre(2, 1, 16));
  EXPECT_EQ(names.contents(), text_bytes("\0a_common_tail9\0\xe9_common_tail9\0"sv));
}

TEST_F(elf_tables, large_section_indexes_go_through_the_extended_table) {
  const elf_class_ops ops;
  uint8_t stored[elf_class_ops::sym_size];
  uint8_t extended[4] = {};
  ops.swap_symbol_out({.st_shndx = SHN_ABS}, stored, nullptr);
  EXPECT_EQ(load<uint16_t>(stored + 14, ops.order), 0xfff1);
  EXPECT_EQ(ops.swap_symbol_in(stored, nullptr)->st_shndx, SHN_ABS);
  // 0xff00 is a real index in the reserved range, so the 16-bit field holds the escape 0xffff and
  // the index goes to the extended table; without that table the symbol cannot be read.
  ops.swap_symbol_out({.st_shndx = 0xff00}, stored, extended);
  EXPECT_EQ(load<uint16_t>(stored + 14, ops.order), 0xffff);
  EXPECT_EQ(ops.swap_symbol_in(stored, extended)->st_shndx, 0xff00);
  EXPECT_FALSE(ops.swap_symbol_in(stored, nullptr));
}

// The addend is stored in 32 bits and read back sign-extended; an entry without one reads as 0.
TEST_F(elf_tables, relocation_entries_keep_their_fields_in_either_byte_order) {
  const elf_rela_record reloc{.r_offset = 0x10203, .r_info = 0x50a07, .r_addend = -4};
  for (const byte_order order : {byte_order::little, byte_order::big}) {
    const elf_class_ops ops{.order = order};
    uint8_t stored[elf_class_ops::rela_size];
    ops.swap_reloca_out(reloc, stored);
    const bool little = order == byte_order::little;
    EXPECT_THAT(stored, little ? ElementsAre(3, 2, 1, 0, 7, 0xa, 5, 0, 0xfc, 0xff, 0xff, 0xff)
                               : ElementsAre(0, 1, 2, 3, 0, 5, 0xa, 7, 0xff, 0xff, 0xff, 0xfc));
    const elf_rela_record with_addend = ops.swap_reloca_in(stored);
    EXPECT_EQ(std::tuple(with_addend.r_offset, with_addend.r_info, with_addend.r_addend),
              std::tuple(0x10203u, 0x50a07u, -4));
    // Both readers get the same twelve bytes; this one leaves the addend alone.
    const elf_rela_record without = ops.swap_reloc_in(stored);
    EXPECT_EQ(std::tuple(without.r_offset, without.r_info, without.r_addend),
              std::tuple(0x10203u, 0x50a07u, 0));
  }
}

TEST_F(elf_tables, section_names_imply_types) {
  // SHT_NULL means that the name implies no type. ".datafoo" lacks the dot after ".data", a
  // ".stab" name needs the ending "str", and ".relaP" needs no dot, while ".reloc" is not taken
  // for ".rel".
  const std::pair<const char*, uint32_t> cases[] = {{".data.rel.ro.x", SHT_PROGBITS},
                                                    {".datafoo", SHT_NULL},
                                                    {".bss.x", SHT_NOBITS},
                                                    {".stab.foostr", SHT_STRTAB},
                                                    {".stab", SHT_NULL},
                                                    {".note.x", SHT_NOTE},
                                                    {".note.GNU-stack", SHT_PROGBITS},
                                                    {".relaP", SHT_RELA},
                                                    {".rel.x", SHT_REL},
                                                    {".reloc", SHT_NULL}};
  const auto file = create();
  for (const auto& [name, type] : cases)
    EXPECT_EQ(elf_data(add_section(*file, name, 0, 0)).this_hdr->sh_type, type) << name;
}

byte_vector attribute_section(const object_file& file) {
  byte_vector contents(oxl_elf_obj_attr_size(file));
  oxl_elf_set_obj_attr_contents(file, contents);
  return contents;
}

TEST_F(elf_tables, attributes_are_written_in_tag_order_without_defaults) {
  const auto file = create();
  // A value of zero is the default and takes no space, so the size stays 0.
  oxl_elf_add_obj_attr_int(*file, gnu, 6, 0);
  EXPECT_EQ(oxl_elf_obj_attr_size(*file), 0);
  // Tag 100 keeps both values in the order given, while the second value of tag 4 replaces the
  // first.
  oxl_elf_add_obj_attr_int(*file, gnu, 100, 2);
  oxl_elf_add_obj_attr_int(*file, gnu, 100, 200);
  oxl_elf_add_obj_attr_int(*file, gnu, 4, 9);
  oxl_elf_add_obj_attr_int(*file, gnu, 4, 1);
  oxl_elf_add_obj_attr_int_string(*file, gnu, Tag_compatibility, 1, "gnu");
  oxl_elf_add_obj_attr_string(*file, gnu, 5, "x");
  // The lengths count themselves: 16 bytes of attributes with their tag and length make 0x15, and
  // the vendor's length and name bring that to 0x1d. The value 200 takes two bytes in base 128,
  // 0xc8 and 1.
  const byte_vector expected = text_bytes(
      "A\x1d\0\0\0gnu\0\1\x15\0\0\0"
      "\4\1"
      "\5x\0"
      "\x20\1gnu\0"
      "\x64\2\x64\xc8\1"sv);
  EXPECT_EQ(attribute_section(*file), expected);

  const auto parsed =
      read(raw_elf{.sections = {{".gnu.attributes", SHT_GNU_ATTRIBUTES, expected}}}.bytes());
  const auto copy = create();
  ASSERT_TRUE(copy->target->copy_private_oxl_data(*parsed, *copy));
  EXPECT_EQ(attribute_section(*copy), expected);
  // For a repeated tag the first value is returned.
  EXPECT_EQ(oxl_elf_get_obj_attr_int(*copy, gnu, 100), 2);
}

TEST_F(elf_tables, attribute_parsing_skips_other_vendors_and_survives_bad_lengths) {
  const auto file = create();
  // The seven bytes of vendor x are stepped over. The 255 bytes claimed for gnu are cut to what is
  // there, so tag 4 becomes 7.
  _oxl_elf_parse_attributes(*file, as_bytes("A\x07\0\0\0x\0\4"
                                            "\xff\0\0\0gnu\0\1\xff\0\0\0\4\7"sv));
  _oxl_elf_parse_attributes(*file, as_bytes("A\0\0\0\0\0\0\0\0"sv));
  // The inner length of 0 keeps the value 1 from being read, so tag 4 still holds 7.
  _oxl_elf_parse_attributes(*file, as_bytes("A\x0f\0\0\0gnu\0\1\0\0\0\0\4\1"sv));
  EXPECT_EQ(oxl_elf_get_obj_attr_int(*file, gnu, 4), 7);
}

TEST_F(elf_tables, merging_attributes_compares_the_compatibility_tag) {
  const auto input = create();
  const auto output = create();
  EXPECT_TRUE(_oxl_elf_merge_object_attributes(*input, *output));
  // The output has no such tag, which the first message shows as '0, '. A vendor other than gnu
  // gets a message of its own.
  for (const char* vendor : {"gnu", "acme"}) {
    oxl_elf_add_obj_attr_int_string(*input, gnu, Tag_compatibility, 1, vendor);
    EXPECT_FALSE(_oxl_elf_merge_object_attributes(*input, *output));
  }
  EXPECT_THAT(reports, ElementsAre("error: f: Object tag '1, gnu' is incompatible with tag '0, '",
                                   testing::EndsWith("processed by the 'acme' toolchain")));
}

TEST_F(elf_tables, name_hashes) {
  // The first byte moves up by one hex digit: 0x610 + 0x62 is 0x672.
  EXPECT_EQ(oxl_elf_hash("ab"), 0x61 * 16 + 0x62);
  // The eighth byte pushes 0x1 into the top digit, which is folded back into the second one.
  EXPECT_EQ(oxl_elf_hash("\1\1\1\1\1\1\1\1"), 0x01111101);
  EXPECT_EQ(oxl_elf_gnu_hash("ab"), (5381 * 33 + 0x61) * 33 + 0x62);
}

TEST_F(elf_tables, core_notes_are_padded_to_words) {
  const auto file = create();
  byte_vector notes;
  EXPECT_TRUE(elfcore_write_register_note(*file, notes, ".reg2", as_bytes("12345")));
  EXPECT_FALSE(elfcore_write_register_note(*file, notes, ".reg", as_bytes("12345")));
  elfcore_write_note(*file, notes, std::nullopt, 7, {});
  // Name and data are padded to eight bytes each, but the sizes of 5 leave the padding out. The
  // refused ".reg" added nothing, and the last note has no name, so its name size is 0 and no name
  // bytes follow.
  EXPECT_EQ(notes, words({5, 5, NT_FPREGSET, 0x45524f43, 0, 0x34333231, 0x35, 0, 0, 7}));
}

TEST_F(elf_tables, page_sizes_are_shared_by_both_byte_orders) {
  oxl_emul_set_maxpagesize("elf32-rx-le", 0x20);
  EXPECT_EQ(oxl_emul_get_maxpagesize("elf32-rx-be"), 0x20);
  EXPECT_EQ(oxl_emul_get_commonpagesize("elf32-rx-be"), 0x1000);
  EXPECT_EQ(oxl_emul_get_maxpagesize("elf32-big"), 1);
  EXPECT_EQ(oxl_emul_get_maxpagesize("srec"), 0);
  // Puts the page size back, since the setting belongs to the target and would reach later tests.
  oxl_emul_set_maxpagesize("elf32-rx-le", 0x1000);
}

TEST_F(elf_tables, private_values_reach_a_copy) {
  const auto input = create();
  const auto output = create();
  _oxl_set_gp_value(*input, 0x1234);
  elf_data(*input).has_ifunc_symbols = true;
  _oxl_elf_set_osabi(*input);
  // The ifunc mark and the OSABI call were made on the input only, so the Linux value in the
  // output's bytes has come through this copy.
  ASSERT_TRUE(output->target->copy_private_oxl_data(*input, *output));
  EXPECT_EQ(_oxl_get_gp_value(*output), 0x1234);
  EXPECT_TRUE(oxl_alt_mach_code(*output, 0));
  EXPECT_FALSE(oxl_alt_mach_code(*output, 1));
  EXPECT_EQ(bytes_of(*output)[EI_OSABI], ELFOSABI_LINUX);
}

}  // namespace
}  // namespace marlkit
