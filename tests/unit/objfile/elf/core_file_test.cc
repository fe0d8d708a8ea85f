/*
 * Checks how ELF core files are taken apart into sections and process details, and how notes and
 * memory serve objects. The helpers encode notes with the library's own writer and wrap them in a
 * hand-made core file, which then goes through normal recognition, so a rejected note shows as a
 * null file.
 */
#include "objfile/elf/read/remote_memory.h"
#include "objfile/elf/write/core_notes.h"
#include "tests/unit/objfile/elf/elf_fixture.h"

namespace marlkit {
namespace {

using testing::ElementsAre;

struct test_note {
  std::string_view name;
  uint32_t type;
  byte_vector descriptor;
};

class elf_core_files : public elf_fixture {
 protected:
  static byte_vector encode(const std::vector<test_note>& notes) {
    byte_vector bytes;
    for (const test_note& note : notes)
      elfcore_write_note(*create(), bytes, note.name, note.type, note.descriptor);
    return bytes;
  }

  static unique_object_file core_with(const std::vector<test_note>& notes) {
    return read(raw_elf{.type = ET_CORE, .segments = {{PT_NOTE, encode(notes)}}}.bytes(),
                object_format::core);
  }
};

TEST_F(elf_core_files, segments_become_sections) {
  // The segment has 0x100 bytes in the file but 0x200 in memory, so it is split: load0b covers the
  // rest from 0x8100. Its contents start at 52 + 32 = 84 and end at 340, the size named in the
  // warning.
  byte_vector bytes =
      raw_elf{.type = ET_CORE,
              .segments = {{PT_LOAD, byte_vector(0x100), 0x8000, 0x200, PF_R | PF_X}}}
          .bytes();
  EXPECT_FALSE(read(bytes));
  bytes.resize(100);
  const auto file = read(bytes, object_format::core);
  ASSERT_THAT(section_names(*file), ElementsAre("load0a", "load0b"));
  EXPECT_EQ(file->sections.first()->flags, code_flags);
  EXPECT_EQ(file->sections.last()->vma, 0x8100);
  EXPECT_THAT(reports,
              ElementsAre("Warning: f is truncated: expected core file size >= 340, found: 100."));
}

TEST_F(elf_core_files, notes_become_sections) {
  byte_vector win32_thread = words({2, 0, 7});
  win32_thread.resize(728);
  // note0 is the segment itself. Register notes give a section numbered by thread and, once per
  // file, a plain name for it. NetBSD's thread 2 is numbered 2 << 16 = 131072. In the QNX case the
  // status note sets thread 5 for the registers that follow; those before it count as thread 1 and
  // do not get the plain .reg.
  const std::pair<std::vector<test_note>, std::vector<std::string>> cases[] = {
      {{{"CORE", 2, {1}}, {"CORE", 2, {2}}, {"CORE", 1, {}}},
       {"note0", ".reg2/0", ".reg2", ".reg2/0"}},
      {{{"LINUX", 0x202, {}}, {"CORE", 0x100, {}}, {"X", 6, {}}},
       {"note0", ".reg-xstate/0", ".reg-xstate", ".auxv"}},
      {{{"NetBSD-CORE@2", 33, {}}}, {"note0", ".reg/131072", ".reg"}},
      {{{"OpenBSD", 23, {}}, {"SPU/3", 0, {}}}, {"note0", ".wcookie", "SPU/3"}},
      {{{"QNX", 9, {}}, {"QNX", 8, words({1, 5, 0x80, 0})}, {"QNX", 9, {}}},
       {"note0", ".reg/1", ".qnx_core_status/5", ".qnx_core_status", ".reg/5", ".reg"}},
      {{{"win32", 18, win32_thread}}, {"note0", ".reg/7", ".reg"}},
  };
  for (const auto& [notes, names] : cases)
    EXPECT_EQ(section_names(*core_with(notes)), names);
}

TEST_F(elf_core_files, process_information_needs_a_whole_descriptor) {
  // The signal is the third word and the command starts at 0x48, so the descriptor is padded up to
  // there before the text is added.
  byte_vector process = words({0, 0, 11});
  process.resize(0x48);
  raw_elf::append(process, text_bytes("prog -x"));
  const auto file = core_with({{"OpenBSD", 10, process}});
  EXPECT_EQ(file->target->core_file_failing_signal(*file), 11);
  EXPECT_EQ(file->target->core_file_failing_command(*file), "prog -x");

  const auto executable = create();
  executable->file_name = "/usr/bin/prog";
  for (const std::string_view program : {"prog", "other"}) {
    elf_data(*file).core.program = program;
    EXPECT_EQ(file->target->core_file_matches_executable_p(*file, *executable), program == "prog");
  }

  // A descriptor too short for its fields makes the whole core file unrecognised, instead of
  // leaving the details empty.
  EXPECT_FALSE(core_with({{"OpenBSD", 10, words({0, 0, 11})}}));
  EXPECT_FALSE(core_with({{"NetBSD-CORE", 1, {}}}));
  EXPECT_FALSE(core_with({{"QNX", 8, words({1})}}));
}

TEST_F(elf_core_files, an_object_keeps_its_build_id) {
  const auto file =
      read(raw_elf{.sections = {{".note", SHT_NOTE, encode({{"GNU", 3, {1, 2, 3}}})}}}.bytes());
  EXPECT_EQ(as_text(*elf_data(*file).input.build_id), "\1\2\3");
}

TEST_F(elf_core_files, a_file_is_rebuilt_from_memory) {
  const auto output = create(EXEC_P | D_PAGED);
  ASSERT_TRUE(oxl_set_section_contents(
      *output, add_section(*output, ".text", code_flags, 2, 0x1100), as_bytes("hi")));
  byte_vector page = bytes_of(*output);
  // The reader serves memory by the page, so the file is padded with zeros to 0x1000.
  page.resize(0x1000);

  constexpr uint64_t mapped_at = 0x51000;
  const auto image = oxl_elf_oxl_from_remote_memory(
      *output, mapped_at, [&](uint64_t address, mutable_byte_span into) {
        // An address below `mapped_at` wraps round to a huge offset, which has to fail this check
        // before the page is indexed.
        const bool is_mapped = range_within(address - mapped_at, into.size(), page.size());
        if (is_mapped)
          std::copy_n(&page[address - mapped_at], into.size(), into.begin());
        return is_mapped;
      });
  ASSERT_TRUE(image && oxl_check_format(*image->file, object_format::object));
  // The section at 0x1100 lies in a segment that begins at 0x1000, and the difference from 0x51000
  // is the load base.
  EXPECT_EQ(image->load_base, 0x50000);
  EXPECT_EQ(oxl_malloc_and_get_section(*image->file, *image->file->sections.first()),
            text_bytes("hi"));
}

}  // namespace
}  // namespace marlkit
