/*
 * Packs short texts into sections with a "ZLIB" header and checks that unpacking replaces the
 * contents in place, or fails and leaves them as they were.
 */
#include "objfile/lines/compressed_section.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "support/byte_writer.h"

namespace marlkit {
namespace {

byte_vector section_of(uint64_t stated_size, std::initializer_list<std::string_view> streams) {
  byte_vector section;
  byte_writer out(section, byte_order::big);
  out.text("ZLIB");
  // The size is a parameter of its own, so that a case can state one that the streams do not add
  // up to.
  out.u64(stated_size);
  for (std::string_view text : streams) {
    byte_vector packed(compressBound(text.size()));
    uLongf size = packed.size();
    EXPECT_EQ(compress(packed.data(), &size, as_bytes(text).data(), text.size()), Z_OK);
    out.bytes(byte_span(packed).first(size));
  }
  return section;
}

TEST(compressed_section, joins_its_streams) {
  // 11 is the total of both texts, 5 + 6, since one header serves all streams.
  byte_vector contents = section_of(11, {"first", "second"});
  ASSERT_TRUE(oxl_uncompress_section_contents(contents));
  EXPECT_EQ(as_text(contents), "firstsecond");
}

TEST(compressed_section, is_left_alone_when_damaged) {
  byte_vector cut_short = section_of(5, {"first"});
  cut_short.pop_back();
  byte_vector wrong_magic = section_of(5, {"first"});
  wrong_magic[0] = 'X';
  byte_vector no_size = section_of(0, {});
  no_size.pop_back();
  // "first" has 5 bytes, so 6 is one too many and 4 one too few. no_size has 11 bytes, one short
  // of the 12-byte header.
  const byte_vector cases[] = {section_of(6, {"first"}),
                               section_of(4, {"first"}),
                               section_of(uint64_t{1} << 40, {"first"}),
                               cut_short,
                               wrong_magic,
                               no_size};
  for (const byte_vector& original : cases) {
    byte_vector contents = original;
    EXPECT_FALSE(oxl_uncompress_section_contents(contents));
    EXPECT_EQ(contents, original);
  }
}

}  // namespace
}  // namespace marlkit
