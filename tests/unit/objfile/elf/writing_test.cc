/*
 * Builds small ELF files section by section, lets the writer number and lay them out, and checks
 * the outcome. create(), add_section() and add_symbol() fill an output, bytes_of() writes it, and
 * read() opens the bytes again, so that offsets, indices and segments can be judged by what a
 * reader gets back. The copying cases pass such a file through copy() into a second output.
 * Library messages gather in one list, reports, so the order in which a case provokes them is part
 * of what it expects.
 */
#include "objfile/elf/read/strings.h"
#include "objfile/elf/services.h"
#include "objfile/elf/write/writer.h"
#include "tests/unit/objfile/elf/elf_fixture.h"

namespace marlkit {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// The helpers turn tables into lines of text, so that a single ElementsAre states a whole layout
// and a mismatch prints in readable form.
class elf_writing : public elf_fixture {
 protected:
  // Name, offset, link and info of each header.
  static std::vector<std::string> headers(object_file& file) {
    std::vector<std::string> lines;
    // ELF reserves index 0 for a null header. It is skipped, so the first line returned describes
    // section 1, and subspan(1) relies on the table holding at least that entry.
    for (const elf_shdr_record* header : std::span(elf_data(file).section_headers).subspan(1)) {
      lines.push_back(format("%s %d %d %d", *elf_section_name(file, *header), header->sh_offset,
                             header->sh_link, header->sh_info));
    }
    return lines;
  }

  // Type, offset, physical address, file size and memory size of each, in hexadecimal.
  static std::vector<std::string> segments(const object_file& file) {
    std::vector<std::string> lines;
    for (const elf_phdr_record& segment : elf_data(file).program_headers) {
      // A line such as "LOAD 1100 8020 8 28" stands for 8 bytes stored at offset 0x1100 that
      // occupy 0x28 bytes of memory from physical address 0x8020.
      lines.push_back(format("%s %x %x %x %x", *get_segment_type(segment.p_type), segment.p_offset,
                             segment.p_paddr, segment.p_filesz, segment.p_memsz));
    }
    return lines;
  }

  // `change` may alter each copied section, or drop it by returning false.
  static unique_object_file copy(object_file& input,
                                 const std::function<bool(section_record&)>& change) {
    // The copy takes over names, flags, sizes and addresses, but no section contents, which is
    // enough to compare layouts.
    const auto output = create(input.file_flags & ~IN_MEMORY);
    for (section_record& section : input.sections) {
      section_record& made =
          add_section(*output, section.name, section.flags, section.size, section.vma);
      made.lma = section.lma;
      // The change is made to the new section, after its load address is set, so the input keeps
      // its own values. A dropped section is left without an output section.
      if (change(made))
        section.output_section = &made;
      else
        output->sections.remove(made);
    }
    // This has to follow the loop, because the segments are carried over by way of the output
    // sections recorded there.
    EXPECT_TRUE(output->target->copy_private_header_data(input, *output));
    return read(bytes_of(*output));
  }

  // Code and constants in ROM, and data that is loaded behind them but runs in RAM.
  static byte_vector firmware() {
    const auto file = create(EXEC_P | D_PAGED);
    add_section(*file, ".text", code_flags, 0x10, 0x8000);
    add_section(*file, ".rodata", data_flags | READONLY, 0x10, 0x8010);
    // The load address continues where ".rodata" ends, 0x8010 + 0x10, while the section runs at
    // 0x100. ".bss" keeps the same distance between both addresses, 0x8020 - 0x100 = 0x8028 -
    // 0x108 = 0x7f20, and can share the segment.
    add_section(*file, ".data", data_flags, 0x8, 0x100).lma = 0x8020;
    add_section(*file, ".bss", ALLOC, 0x20, 0x108).lma = 0x8028;
    // Here the distance is 0xc000 - 0x4004 = 0x7ffc, so this section needs a segment of its own.
    add_section(*file, ".heap", ALLOC, 0x40, 0x4004).lma = 0xc000;
    return bytes_of(*file);
  }
};

// The offsets follow from the sizes. The file header takes 52 bytes, ".text" ends at 57 and
// ".data" is aligned to 60. The names run from 64 to 108, seven section headers of 40 bytes reach
// 388, six symbols of 16 bytes reach 484, and 17 bytes of symbol names end at 501, which leaves
// the relocations at 504.
TEST_F(elf_writing, an_object_is_numbered_and_laid_out_in_a_fixed_order) {
  const auto output = create(HAS_RELOC);
  section_record& text = add_section(*output, ".text", code_flags | RELOC, 5);
  add_section(*output, ".data", data_flags, 4).alignment_power = 2;
  symbol_record& far = add_symbol(*output, "far", undefined_section(), 0, 0);
  add_symbol(*output, "buffer", common_section(), 12, 0);
  add_symbol(*output, "near", text, 1, SYMBOL_LOCAL);
  const reloc_kind* word = oxl_reloc_type_lookup(*output, OXL_RELOC_32);
  oxl_set_reloc(text, {{&far, 1, 2, word}, {&oxl_section_symbol(absolute_section()), 0, 0, word}});

  const auto file = read(bytes_of(*output));
  // ".text" is stored as the tail of ".rela.text", so the names take 44 bytes.
  EXPECT_THAT(headers(*file),
              ElementsAre(".text 52 0 0", ".rela.text 504 5 1", ".data 60 0 0", ".shstrtab 64 0 0",
                          ".symtab 388 6 4", ".strtab 484 0 0"));
  // Local symbols have to precede global ones in ELF. The null symbol, "near" and the two section
  // symbols come first, which is why the info of ".symtab" above is 4, the index of "far".
  const symbol_vector symbols = *oxl_canonicalize_symtab(*file);
  std::vector<std::string_view> names;
  for (const symbol_record* symbol : symbols)
    names.push_back(symbol->name);
  EXPECT_THAT(names, ElementsAre("near", ".text", ".data", "far", "buffer"));
  // The value of a common symbol in ELF is its alignment: 8 is the largest power of two that is
  // not above the size of 12.
  EXPECT_EQ(elf_symbol_from(*symbols.back())->internal.st_value, 8);
  // Each entry is offset, info and addend. Info 0x401 is symbol 4, "far", with type 1. The
  // relocation against the absolute section uses symbol 0.
  EXPECT_EQ(oxl_read_block(*file, 504, 24), words({1, 0x401, 2, 0, 0x001, 0}));
}

// Each fault gets a fresh output, and the writes must return false rather than leave a damaged
// file unnoticed.
TEST_F(elf_writing, what_cannot_be_represented_fails_the_write) {
  const auto foreign = create(0, "elf32-little");
  const reloc_kind odd{.bitsize = 24, .name = "ODD"};
  const std::function<void(object_file&, section_record&)> faults[] = {
      [&](object_file& file, section_record&) {
        // The section belongs to another file and was never given an output section, so the symbol
        // has no place to go.
        add_symbol(file, "s", add_section(*foreign, "gone", 0, 0), 0, 0);
      },
      [&](object_file&, section_record& text) {
        // The symbol's section is fine, but the symbol itself is not in the output's table, so the
        // relocation has no index to refer to. This is noticed before the odd type is.
        oxl_set_reloc(text, {{&add_symbol(*foreign, "s", text, 0, 0), 0, 0, &odd}});
      },
      [&](object_file&, section_record& text) {
        // An absolute symbol of value 0 gets past the symbol lookup, which lets the unknown 24-bit
        // type come to light.
        oxl_set_reloc(text, {{&add_symbol(*foreign, "s", absolute_section(), 0, 0), 0, 0, &odd}});
      },
      [&](object_file&, section_record& text) {
        elf_data(text).this_hdr->sh_flags = SHF_LINK_ORDER;
        elf_data(text).set_linked_to(&add_section(*foreign, "gone", 0, 0),
                                     text.owner->section_arena());
      },
      [&](object_file&, section_record& text) { text.size = uint64_t{1} << 32; },
  };
  for (const auto& damage : faults) {
    const auto file = create(HAS_RELOC);
    damage(*file, add_section(*file, ".text", code_flags | RELOC, 4));
    EXPECT_FALSE(file->target->write_object(*file));
  }
  // The error belongs to the last fault, a size of 2^32 that a 32-bit field cannot hold. It adds
  // no message, so five faults leave four reports.
  EXPECT_EQ(oxl_get_error(), library_error::file_too_big);
  EXPECT_THAT(
      reports,
      ElementsAre("Unable to find equivalent output section for symbol 's' from section 'gone'",
                  "f: symbol `s' required but not present", "f: unsupported relocation type ODD",
                  "f: sh_link of section `.text' points to removed section `gone' of `f'"));
}

TEST_F(elf_writing, seventy_thousand_sections_come_back) {
  const auto output = create();
  for (int i = 0; i < 70'000; ++i)
    add_section(*output, format("s%d", i), data_flags, 0);
  add_symbol(*output, "last", *output->sections.last(), 0, SYMBOL_GLOBAL);
  const byte_vector bytes = bytes_of(*output);
  // Offset 48 holds two 16-bit fields, the section count and the index of the name table. Neither
  // fits, so ELF stores 0 and 0xffff there and keeps the real numbers in section header 0.
  EXPECT_EQ(load<uint32_t>(&bytes[48], byte_order::little), 0xffff0000);

  const auto file = read(bytes);
  EXPECT_EQ(file->sections.size(), 70'000);
  // This symbol's section index is beyond 16 bits too, so its section is found only if the
  // extended index is written and read back.
  EXPECT_EQ(oxl_canonicalize_symtab(*file)->back()->section->name, "s69999");
}

TEST_F(elf_writing, a_symbol_of_the_string_table_follows_it_into_a_copy) {
  const auto input = create();
  symbol_record& symbol = add_symbol(*input, "s", absolute_section(), 0, SYMBOL_GLOBAL);
  // Writing assigns the section numbers. Without it, strtab_section would not yet hold the index
  // used on the next line.
  bytes_of(*input);
  elf_symbol_from(symbol)->internal.st_shndx = elf_data(*input).strtab_section;

  const auto output = create();
  add_section(*output, ".text", code_flags, 0);
  symbol_record& copied = add_symbol(*output, "s", absolute_section(), 0, SYMBOL_GLOBAL);
  ASSERT_TRUE(output->target->copy_private_symbol_data(*input, symbol, *output, copied));
  const auto file = read(bytes_of(*output));
  // The input has ".shstrtab", ".symtab" and ".strtab" at 1 to 3. In the output ".text" pushes
  // them up by one, so the index must become 4 and not stay 3.
  EXPECT_EQ(elf_symbol_from(*oxl_canonicalize_symtab(*file)->back())->internal.st_shndx, 4);
}

// The first section covers 0x1000 to 0x1100, and the results fit pages of 0x1000 bytes. A second
// one at 0x2fff still begins in the next page, whereas 0x3000 would skip a page and starts a new
// segment. With paging, writable data parts from code unless both touch the same page, as at
// 0x1800. Loaded data never follows an unloaded section in one segment, as the last row shows.
TEST_F(elf_writing, sections_share_a_segment_unless_a_rule_parts_them) {
  struct {
    object_flags paging;
    section_flags first;
    section_flags second;
    uint64_t second_address;
    size_t segments;
  } const cases[] = {
      {0, code_flags, data_flags, 0x2fff, 1},
      {0, code_flags, data_flags, 0x3000, 2},
      {D_PAGED, code_flags, data_flags, 0x2000, 2},
      {D_PAGED, code_flags, data_flags, 0x1800, 1},
      {D_PAGED, data_flags, data_flags, 0x2000, 1},
      {D_PAGED, code_flags, code_flags, 0x2000, 1},
      {0, ALLOC, data_flags, 0x1100, 2},
  };
  for (const auto& row : cases) {
    const auto file = create(EXEC_P | row.paging);
    // The higher section is added first, so the rows also depend on the writer sorting by address.
    // That puts "b" in the last segment.
    const section_record& second = add_section(*file, "b", row.second, 1, row.second_address);
    add_section(*file, "a", row.first, 0x100, 0x1000);
    bytes_of(*file);
    ASSERT_EQ(oxl_get_elf_phdrs(*file)->size(), row.segments) << &row - cases;
    EXPECT_EQ(_oxl_elf_find_segment_containing_section(*file, second),
              &oxl_get_elf_phdrs(*file)->back());
  }
}

// Seven program headers of 32 bytes give the 0xe0 of the PHDR line, and they end at 0x114, ahead
// of ".interp" at 0x200. The two notes span 0x1204 to 0x121c and share a segment. ".tbss" adds 8
// bytes to the memory size of TLS but none to LOAD, which ends with ".tdata" at 0x22c.
TEST_F(elf_writing, special_sections_get_segments_of_their_own) {
  const auto file = create(EXEC_P | D_PAGED);
  add_section(*file, ".interp", data_flags, 4, 0x1200);
  add_section(*file, ".note.a", data_flags, 12, 0x1204).alignment_power = 2;
  add_section(*file, ".note.b", data_flags, 12, 0x1210).alignment_power = 2;
  add_section(*file, ".dynamic", data_flags, 8, 0x1220);
  add_section(*file, ".tdata", data_flags | THREAD_LOCAL, 4, 0x1228);
  add_section(*file, ".tbss", ALLOC | THREAD_LOCAL, 8, 0x122c);
  elf_data(*file).output.stack_flags = PF_R;
  EXPECT_THAT(segments(*read(bytes_of(*file))),
              ElementsAre("PHDR 34 1034 e0 e0", "INTERP 200 1200 4 4", "LOAD 0 1000 22c 22c",
                          "DYNAMIC 220 1220 8 8", "NOTE 204 1204 18 18", "TLS 228 1228 4 c",
                          "STACK 0 0 0 0"));
}

// The first two maps fail the write: 0x10 bytes ahead of "a" cannot hold the file header, and a
// PT_DYNAMIC segment must begin with ".dynamic". An overlap, "b" at 0x14 inside the 0x10 to 0x18
// of "a", is reported but still written. An alignment of 0 passes without a message.
TEST_F(elf_writing, a_supplied_map_is_checked) {
  const auto write_with = [](elf_segment_entry segment, uint64_t second_address) {
    const auto file = create(EXEC_P | D_PAGED);
    segment.sections = {&add_section(*file, "a", code_flags, 8, 0x10),
                        &add_section(*file, "b", code_flags, 8, second_address)};
    oxl_record_phdr(*file, segment);
    return file->target->write_object(*file);
  };
  EXPECT_FALSE(write_with({.p_type = PT_LOAD, .includes_filehdr = true}, 0x18));
  EXPECT_FALSE(write_with({.p_type = PT_DYNAMIC}, 0x18));
  EXPECT_TRUE(write_with({.p_type = PT_LOAD}, 0x14));
  EXPECT_TRUE(write_with({.p_type = PT_LOAD, .p_align = 0}, 0x18));
  EXPECT_THAT(reports, ElementsAre(StartsWith("f: Not enough room for program headers"),
                                   StartsWith("f: The first section in the PT_DYNAMIC"),
                                   "f: section b vma 0x14 overlaps previous sections"));
}

TEST_F(elf_writing, load_addresses_survive_reading_and_an_unchanged_copy) {
  const auto file = read(firmware());
  // Offsets agree with the run addresses modulo 0x1000: ".data" at 0x100 goes to 0x1100, and
  // ".heap" at 0x4004 goes to 0x2004.
  EXPECT_THAT(segments(*file),
              ElementsAre("LOAD 1000 8000 20 20", "LOAD 1100 8020 8 28", "LOAD 2004 c000 0 40"));
  // Once read, the virtual address of this segment equals its physical one, not the 0x100 that
  // ".data" was made with.
  EXPECT_EQ(elf_data(*file).program_headers[1].p_vaddr, 0x8020);
  const auto copied = copy(*file, [](section_record&) { return true; });
  EXPECT_EQ(segments(*copied), segments(*file));
  std::vector<uint64_t> load_addresses;
  for (const section_record& section : copied->sections)
    load_addresses.push_back(section.lma);
  EXPECT_THAT(load_addresses, ElementsAre(0x8000, 0x8010, 0x8020, 0x8028, 0xc000));
  EXPECT_THAT(reports, ElementsAre());
}

TEST_F(elf_writing, segments_are_rebuilt_around_removed_and_moved_sections) {
  const auto without = [](std::string_view name) {
    return segments(
        *copy(*read(firmware()), [&](section_record& section) { return section.name != name; }));
  };
  EXPECT_THAT(without(".text"),
              ElementsAre("LOAD 1010 8010 10 10", "LOAD 1100 8020 8 28", "LOAD 2004 c000 0 40"));
  // A segment that loses its last section stays as an empty one at address 0, placed where ".data"
  // ends, and causes the warning.
  EXPECT_EQ(without(".heap").back(), "LOAD 1108 0 0 0");
  EXPECT_THAT(reports, ElementsAre(StartsWith("f: warning: Empty loadable segment detected")));

  const auto moved = copy(*read(firmware()), [](section_record& section) {
    section.lma += section.name == ".text" ? 0x10000 : 0;
    return true;
  });
  // ".text" leaves the segment it shared with ".rodata", so one segment becomes two, ordered by
  // load address. The offsets behind it move up by a page.
  EXPECT_THAT(segments(*moved), ElementsAre("LOAD 1010 8010 10 10", "LOAD 2000 18000 10 10",
                                            "LOAD 2100 8020 8 28", "LOAD 3004 c000 0 40"));
}

TEST_F(elf_writing, overlapping_segments_are_rebuilt_as_one) {
  const auto output = create(EXEC_P);
  section_record& a = add_section(*output, "a", code_flags, 8, 0x1000);
  section_record& b = add_section(*output, "b", code_flags, 8, 0x1008);
  section_record& c = add_section(*output, "c", code_flags, 8, 0x1010);
  oxl_record_phdr(*output, {.p_type = PT_LOAD, .sections = {&a, &b, &c}});
  const auto file = read(bytes_of(*output));
  // The sections start at 0x54, behind the 52-byte file header and one 32-byte program header.
  const auto load = [](uint64_t address, uint64_t size) {
    return elf_phdr_record{PT_LOAD, PF_R, address - 0x1000 + 0x54, address, address, size, size};
  };
  // The last one bridges the other two.
  elf_data(*file).input.segments = {load(0x1010, 8), load(0x1000, 8), load(0x1004, 0x10)};
  EXPECT_THAT(segments(*copy(*file, [](section_record& section) { return section.name != "c"; })),
              ElementsAre("LOAD 54 1000 10 10"));
}

TEST_F(elf_writing, the_digest_covers_contents_that_are_only_in_the_file) {
  const auto digest_input = [](std::string_view code) {
    const auto file = create(EXEC_P);
    EXPECT_TRUE(oxl_set_section_contents(*file, add_section(*file, ".text", code_flags, 4),
                                         as_bytes(code)));
    // The write has to come first, since the digest reads the section's bytes back from the
    // finished file.
    bytes_of(*file);
    std::string fed;
    EXPECT_TRUE(
        oxl_elf32_checksum_contents(*file, [&](byte_span bytes) { fed += as_text(bytes); }));
    return fed;
  };
  // Behind the file header, one program header and two section headers.
  EXPECT_EQ(digest_input("abcd").substr(52 + 32 + 2 * 40, 4), "abcd");
}

}  // namespace
}  // namespace marlkit
