/*
 * Checks three small helpers of the tools: the text form of file modes, temporary names made next
 * to a given file, and the splitting of text into lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/unit/scratch_directory.h"
#include "tools/common/host_files.h"
#include "tools/common/member_listing.h"
#include "tools/common/text_lines.h"

namespace marlkit {
namespace {

TEST(mode_string, shows_the_type_and_the_special_bits) {
  EXPECT_EQ(mode_string(S_IFREG | 04755), "-rwsr-xr-x");
  EXPECT_EQ(mode_string(S_IFDIR | 03770), "drwxrws--T");
  // The digit 7 sets all three special bits. Owner 6 and group 4 lack execute, which gives a
  // capital S, while others have 1, which gives a small t.
  EXPECT_EQ(mode_string(S_IFIFO | 07641), "prwSr-S--t");
}

TEST(temporaries, are_made_beside_the_file) {
  const scratch_directory directory;
  directory.write("lib/a.o", "");
  const std::string file = make_tempname("lib/a.o").value();
  const std::string folder = make_tempdir("a.o").value();
  EXPECT_THAT(file, testing::MatchesRegex("lib/st......"));
  EXPECT_THAT(folder, testing::MatchesRegex("st......"));
  EXPECT_EQ(get_file_size(file), 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(make_tempname("missing/a.o"), std::nullopt);
}

TEST(take_line, knows_every_line_end_and_an_unended_last_line) {
  // A pair of the two characters in either order ends one line, but two equal ones end two, hence
  // the empty line before "e".
  std::string_view text = "a\r\nb\n\rc\rd\n\ne";
  std::vector<std::string_view> lines;
  while (!text.empty())
    lines.push_back(take_line(text));
  EXPECT_THAT(lines, testing::ElementsAre("a", "b", "c", "d", "", "e"));
}

}  // namespace
}  // namespace marlkit
