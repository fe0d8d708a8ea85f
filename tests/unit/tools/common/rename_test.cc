/*
 * Runs smart_rename in a scratch directory and tells from the file system whether it renamed or
 * copied. A kept inode number means a rename, while a second name or a link that leads to the new
 * contents means a copy into the existing file. Failures are judged by the text on stderr and by
 * whether the temporary 'new' is still there.
 */
#include "tools/common/rename.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/files.h"
#include "tests/unit/scratch_directory.h"

namespace marlkit {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class replacing : public testing::Test {
 protected:
  replacing() {
    directory.write("new", "new");
    directory.write("old", "old contents");
  }

  static file_status status_of(const char* path) {
    file_status status{};
    EXPECT_EQ(stat(path, &status), 0);
    return status;
  }

  // What a replacement that must fail prints.
  static std::string failure_of(const char* destination) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(smart_rename("new", destination, false));
    return testing::internal::GetCapturedStderr();
  }

  scratch_directory directory;
};

TEST_F(replacing, renames_over_an_ordinary_file_and_keeps_its_mode) {
  // The set-user-ID bit is one that a newly created file does not get by itself, so finding it
  // afterwards shows that the mode was carried over.
  chmod("old", 04751);
  const ino_t temporary = status_of("new").st_ino;
  ASSERT_TRUE(smart_rename("new", "old", false));
  EXPECT_EQ(status_of("old").st_ino, temporary);
  EXPECT_EQ(status_of("old").st_mode & 07777, 04751u);
}

TEST_F(replacing, copies_into_a_file_with_another_name) {
  // With a second name for the same inode, a rename would leave 'twin' holding the old contents.
  fs::create_hard_link("old", "twin");
  ASSERT_TRUE(smart_rename("new", "old", false));
  EXPECT_EQ(read_file("twin"), "new");
  EXPECT_FALSE(fs::exists("new"));
}

TEST_F(replacing, copies_through_a_link_and_keeps_the_dates_of_its_target) {
  file_status dates{};
  dates.st_atime = 1000;
  dates.st_mtime = 2000;
  set_times("old", dates);
  fs::create_symlink("old", "link");
  ASSERT_TRUE(smart_rename("new", "link", true));
  EXPECT_TRUE(fs::is_symlink("link"));
  EXPECT_EQ(status_of("old").st_atime, 1000);
  EXPECT_EQ(status_of("old").st_mtime, 2000);
  EXPECT_EQ(read_file("old"), "new");
}

TEST_F(replacing, removes_the_temporary_when_the_destination_is_untouched) {
  EXPECT_THAT(failure_of("missing/file"), HasSubstr("unable to rename 'missing/file'; reason: "));
  EXPECT_FALSE(fs::exists("new"));

  // The failure above removed the temporary, so the next case needs a new one.
  directory.write("new", "new");
  fs::create_directory("folder");
  EXPECT_THAT(failure_of("folder"), HasSubstr("unable to copy file 'folder'; reason: "));
  EXPECT_FALSE(fs::exists("new"));
}

TEST_F(replacing, keeps_and_names_the_temporary_when_a_copy_fails_part_way) {
  // Opening /dev/full works and writing to it fails, so the copy breaks off after the destination
  // was opened.
  fs::create_symlink("/dev/full", "full");
  EXPECT_THAT(failure_of("full"),
              testing::AllOf(HasSubstr("No space left on device"), HasSubstr("kept in 'new'")));
  EXPECT_EQ(read_file("new"), "new");
}

}  // namespace
}  // namespace marlkit
