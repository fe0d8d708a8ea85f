// What no option of the linker reaches: the header table, and position-independent output.
#include "objfile/elf/link/elf_link.h"
#include "support/byte_reader.h"
#include "support/byte_writer.h"
#include "tests/unit/objfile/link/link_fixture.h"

namespace marlkit {
namespace {

using testing::ElementsAre;

class eh_frame : public link_fixture {
 protected:
  // A CIE without augmentation, then FDEs for the functions at 0x1004 and at 0x1000.
  eh_frame() {
    start_link("elf32-rx-le");
    byte_vector frames;
    byte_writer out(frames, byte_order::little);
    // Each record takes 16 bytes. The second word of an FDE is the distance back to the CIE at
    // offset 0, here 20 and 36; the third is the function's address, filled in by the relocations
    // at 24 and 40.
    for (const uint32_t word : {12, 0, 0x7c010001, 0x11, 12, 20, 0, 4, 12, 36, 0, 4})
      out.u32(word);
    input = &make_object("a.o",
                         {{".text", byte_vector(8)}, {".eh_frame", frames, {{24, "g"}, {40, "f"}}}},
                         {{"f", ".text", 0}, {"g", ".text", 4}});
    load(*input);
    place(section(*input, ".text"), 0x1000);
    place(section(*input, ".eh_frame"), 0x2000);
  }

  std::vector<uint32_t> linked_words(std::string_view name) {
    oxl_elf_size_dynamic_sections(*output, info);
    EXPECT_TRUE(oxl_elf_discard_info(*output, info));
    // Editing can change a section's size, so the output sizes are taken over after the discard
    // pass and before the link is finished.
    for (const section_record& edited : input->sections)
      edited.output_section->size = edited.size;

    const byte_vector bytes = contents(finish_link(), name);
    std::vector<uint32_t> words;
    for (byte_reader in(bytes, byte_order::little); !in.at_end();)
      words.push_back(in.u32());
    return words;
  }

  object_file* input = nullptr;
};

TEST_F(eh_frame, the_header_lists_the_fdes_by_the_address_of_their_function) {
  section_record& header =
      *oxl_make_section(*input, ".eh_frame_hdr", ALLOC | LOAD | CONTENTS | SECTION_LINKER_CREATED);
  place(header, 0x800);
  info.eh_frame_hdr = true;
  oxl_elf_set_eh_frame_hdr_section(info, header);
  // Table entries are relative to the header at 0x800. The function f at 0x1000 gives 0x800 and
  // its FDE at 0x2020 gives 0x1820; it precedes g, although g's FDE comes first in the input.
  EXPECT_THAT(linked_words(".eh_frame_hdr"),
              ElementsAre(0x3b031b01, 0x2000 - 0x804, 2, 0x800, 0x1820, 0x804, 0x1810));
}

TEST_F(eh_frame, shared_output_gains_an_augmentation_that_makes_addresses_pc_relative) {
  info.shared = true;
  // The CIE and each FDE grow from 16 to 20 bytes, so the address fields lie at 0x201c and 0x2030,
  // and each stores its function's address minus that place.
  EXPECT_THAT(linked_words(".eh_frame"),
              ElementsAre(16, 0, 0x00527a01, 0x01117c01, 0x1b,  // "zR", one byte: pcrel sdata4
                          16, 24, 0x1004u - 0x201c, 4, 0,       //
                          16, 44, 0x1000u - 0x2030, 4, 0));
}

}  // namespace
}  // namespace marlkit
