/*
 * Exercises the RX target: relocation lookup, merging of ELF header flags, and the byte order of
 * code in big-endian executables. The fixture creates objects, turns them into bytes and reads
 * them back, and it gathers the messages that the merge tests compare. Most checks go through the
 * target of an object, so they also cover the choice of target by name.
 */
#include "objfile/rx/vector/rx_target.h"

#include <algorithm>

#include "objfile/rx/relocation_table.h"
#include "tests/unit/objfile/elf/elf_fixture.h"

namespace marlkit {
namespace {

using testing::ElementsAre;
using rx_vectors = elf_fixture;

TEST_F(rx_vectors, relocation_kinds_are_found_by_code_and_name) {
  EXPECT_EQ(rx_reloc_type_lookup(OXL_RELOC_NONE), nullptr);
  EXPECT_EQ(rx_reloc_type_lookup(OXL_RELOC_RX_32_OP)->type, 1);
  EXPECT_EQ(rx_reloc_type_lookup(OXL_RELOC_RX_OP_SUBTRACT)->type, 131);
  EXPECT_EQ(rx_reloc_name_lookup("r_rx_abs16")->type, 67);
  EXPECT_EQ(rx_reloc_name_lookup(""), nullptr);
}

// A reader refuses a type that the target does not know, so each type of the table must be known.
TEST_F(rx_vectors, every_relocation_type_is_known_and_none_past_the_last) {
  const rx_target_hooks hooks;
  // Gathers the largest number while the table is expanded, so the final check moves along when a
  // type is added.
  uint32_t highest = 0;
// The variadic tail swallows the table columns that this check does not use.
#define RX_RELOC_KNOWN(name, number, ...)               \
  EXPECT_TRUE(hooks.knows_reloc_type(number)) << #name; \
  highest = std::max<uint32_t>(highest, number);
  RX_RELOC_TYPES(RX_RELOC_KNOWN)
#undef RX_RELOC_KNOWN
  EXPECT_FALSE(hooks.knows_reloc_type(highest + 1));
}

TEST_F(rx_vectors, header_flags_are_merged) {
  // Merges two fresh inputs, in order, into one fresh output. A refusal at either step gives
  // nullopt; otherwise the result is what the output's header holds at the end.
  const auto merged = [](uint32_t first, uint32_t second) -> std::optional<uint64_t> {
    const auto output = create();
    for (const uint32_t flags : {first, second}) {
      const auto input = create();
      if (!input->target->set_private_flags(*input, flags) ||
          !output->target->merge_private_oxl_data(*input, *output))
        return std::nullopt;
    }
    return elf_data(*output).file_header.e_flags;
  };
  EXPECT_EQ(merged(0x81, 0x81), 0x81);
  EXPECT_EQ(merged(0x81, 0x1), 0x1);
  EXPECT_EQ(merged(0x1, 0x2), std::nullopt);
  // The list must match exactly, so this also shows that the two successful merges before it
  // reported nothing.
  EXPECT_THAT(
      reports,
      ElementsAre(
          "ELF header flags mismatch: old_flags = 0x00000001, new_flags = 0x00000002, filename = f"));
  // The setting is not tied to one object, so it is switched back below to keep it from reaching
  // later tests. While it is on, 0x1 and 0x82 merge to 0x3 instead of being refused.
  oxl_elf32_rx_set_target_flags(true);
  EXPECT_EQ(merged(0x1, 0x82), 0x3);
  oxl_elf32_rx_set_target_flags(false);
}

TEST_F(rx_vectors, an_input_that_is_not_elf_has_no_flags_to_merge) {
  const auto output = create();
  ASSERT_TRUE(output->target->set_private_flags(*output, 3));
  // The merge succeeds and leaves the output's own flags alone, as the printed 0x3 shows.
  EXPECT_TRUE(output->target->merge_private_oxl_data(*create(0, "srec"), *output));
  std::string text;
  ASSERT_TRUE(output->target->print_private_oxl_data(*output, text));
  EXPECT_EQ(text, "private flags = 0x3: [64-bit doubles] [dsp]\n");
}

TEST_F(rx_vectors, big_endian_executables_store_code_in_reversed_words) {
  // Only the first row, code in an executable, is stored with each four-byte word reversed: "abcd"
  // becomes "dcba". Data, or code in a file without EXEC_P, keeps its order.
  struct {
    object_flags file;
    section_flags section;
    std::string_view stored;
  } const cases[] = {{EXEC_P, code_flags, "dcbahgfelkji"},
                     {EXEC_P, data_flags, "abcdefghijkl"},
                     {0, code_flags, "abcdefghijkl"}};
  for (const auto& row : cases) {
    const auto output = create(row.file, "elf32-rx-be");
    section_record& section = add_section(*output, "s", row.section, 12, 0x1000);
    // The pieces come out of order and split words. The "a" for offset 0 has to land at stored
    // byte 3 without disturbing the "bcd" written before it.
    ASSERT_TRUE(oxl_set_section_contents(*output, section, as_bytes("bcdefghij"), 1) &&
                oxl_set_section_contents(*output, section, as_bytes("kl"), 10) &&
                oxl_set_section_contents(*output, section, as_bytes("a"), 0));
    const byte_vector bytes = bytes_of(*output);
    EXPECT_EQ(as_text(bytes).substr(section.filepos, 12), row.stored);

    const auto file = read(bytes);
    // Seven bytes from offset 2 touch all three words, starting and ending inside one, and must
    // still read back in logical order.
    byte_vector part(7);
    ASSERT_TRUE(oxl_get_section_contents(*file, *file->sections.first(), part, 2));
    EXPECT_EQ(as_text(part), "cdefghi");
  }
}

TEST_F(rx_vectors, reversed_code_never_spills_into_its_neighbours) {
  // Reversal needs whole words. Six bytes at 0x1000 end in the middle of a word, and eight bytes
  // at 0x1002 both begin and end in the middle of one, so the write is refused.
  for (const auto& [address, size] : {std::pair(0x1000, 6), std::pair(0x1002, 8)}) {
    const auto output = create(EXEC_P, "elf32-rx-be");
    section_record& section = add_section(*output, "s", code_flags, size, address);
    EXPECT_FALSE(oxl_set_section_contents(*output, section, byte_vector(size)));
  }
}

}  // namespace
}  // namespace marlkit
