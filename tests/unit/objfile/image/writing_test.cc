// What the image writers do with contents that no link would hand them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "objfile/image/srec.h"
#include "objfile/targets/registry.h"
#include "tests/unit/scratch_directory.h"

namespace marlkit {
namespace {

using testing::ElementsAre;

struct piece {
  uint64_t address;
  std::string bytes;
  // By default a piece is loaded. Cases override the flags to show what a format leaves out.
  section_flags flags = ALLOC | LOAD | CONTENTS;
};

class image_writing : public testing::Test {
 protected:
  image_writing() { oxl_init(); }

  // Each piece is a section of its own.
  static std::string write(unique_object_file file, const std::vector<piece>& pieces) {
    // The sections share one name, which the "anyway" form of making a section permits. They are
    // kept by pointer, since a lookup by name could not tell them apart.
    EXPECT_TRUE(oxl_set_format(*file, object_format::object));
    std::vector<section_record*> sections;
    for (const piece& each : pieces) {
      section_record* section = oxl_make_section_anyway(*file, "s", each.flags);
      section->vma = section->lma = each.address;
      section->size = each.bytes.size();
      sections.push_back(section);
    }
    // A second loop, so that each section has its address and size before the first contents reach
    // the writer.
    for (size_t i = 0; i < pieces.size(); ++i)
      EXPECT_TRUE(oxl_set_section_contents(*file, *sections[i], as_bytes(pieces[i].bytes)));
    // The file is read only after the close has completed it. Carriage returns are then dropped,
    // so expectations need just "\n".
    EXPECT_TRUE(oxl_close(file));
    std::string text = read_file("o").value_or("");
    std::erase(text, '\r');
    return text;
  }

  static std::string write(std::string_view target, const std::vector<piece>& pieces) {
    return write(oxl_openw("o", target), pieces);
  }

  // Lives as long as the test, which writes and reads the relative name "o".
  scratch_directory directory_;
};

// The 17 bytes from 0x1000 end right where 0x1011 begins, yet the next piece gets a new address
// line. Lines hold 16 bytes, and the piece without LOAD is left out.
TEST_F(image_writing, verilog_gives_each_loaded_piece_its_own_address) {
  EXPECT_EQ(
      write("verilog",
            {{0x1011, "\xff"}, {0x1000, std::string(17, '\1')}, {0x2000, "x", ALLOC | CONTENTS}}),
      "@00001000\n"
      "01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 \n"
      "01 \n"
      "@00001011\n"
      "FF \n");
}

// A piece whose address is not below the last one is appended, as the second is. The fourth, at 1
// behind a 2, goes in front of the first piece that is not lower, and so ahead of its equals.
TEST_F(image_writing, a_piece_follows_its_equals_only_at_the_end) {
  EXPECT_EQ(write("verilog", {{1, "\1"}, {1, "\2"}, {2, "\3"}, {1, "\4"}}),
            "@00000001\n04 \n@00000001\n01 \n@00000001\n02 \n@00000002\n03 \n");
}

// A record may not cross a 64 KiB boundary, so the first piece is split at 0x10000 with a base of
// 0x1000 paragraphs. The second piece lies below that base, which must return to 0.
TEST_F(image_writing, intel_hex_moves_its_base_back_for_an_overlapping_piece) {
  EXPECT_EQ(write("ihex", {{0xffff, "\1\2"}, {0xffff, "\3"}}),
            ":01FFFF000100\n:020000021000EC\n:0100000002FD\n"
            ":020000020000FC\n:01FFFF0003FE\n:00000001FF\n");
}

TEST_F(image_writing, the_layout_of_s_records_can_be_chosen) {
  // Declared ahead of the file, which points to it until it is closed. A record size of 0 still
  // yields one byte per record.
  const srec_target narrow(srec_dialect::data_only, {.bytes_per_record = 0, .force_s3 = true});
  unique_object_file file = oxl_openw("o", "srec");
  file->target = &narrow;
  EXPECT_EQ(write(std::move(file), {{0, "\1\2"}}),
            "S00400006F8C\nS3060000000001F8\nS3060000000102F6\nS70500000000FA\n");
}

TEST_F(image_writing, tektronix_hex_writes_the_newest_chunk_first_and_no_zeros) {
  std::string text = write("tekhex", {{0, "\1"}, {0x4000, std::string(64, '\0')}, {0x2000, "\2"}});
  std::vector<std::string> starts;
  // Character 3 is the record type, 6 for data. The address starts at character 6 with its digit
  // count, so "4200002" is address 2000 and byte 02. The zeros at 0x4000 have no record.
  for (size_t line = 0; text[line + 3] == '6'; line = text.find('\n', line) + 1)
    starts.push_back(text.substr(line + 6, 7));
  EXPECT_THAT(starts, ElementsAre("4200002", "1001000"));
}

TEST_F(image_writing, a_raw_image_starts_at_its_lowest_loaded_section) {
  // The image begins at 0x1000, so "b" lands at offset 3 behind two zero bytes. Neither unloaded
  // section moves the start down.
  EXPECT_EQ(write("binary", {{0x1003, "b"},
                             {0x1000, "a"},
                             {0x10, "x", ALLOC | LOAD | CONTENTS | NEVER_LOAD},
                             {0, "y", CONTENTS}}),
            std::string("a\0\0b", 4));
}

}  // namespace
}  // namespace marlkit
