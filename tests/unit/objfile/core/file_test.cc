/*
 * Checks how object files are opened, read, written, recognised and closed, on disk, in memory and
 * through a reader that the caller supplies. Two tests open enough files to make the descriptor
 * cache push an earlier one out, then ask for its size or its bytes. Others write a file, open it
 * again through the library and compare the outcome with a model, a target name or an error text.
 * Messages gather in the fixture's `reports`, while oxl_errmsg is asked right after the call that
 * failed.
 */
#include <fcntl.h>

#include <random>

#include "objfile/core/debug_link.h"
#include "objfile/core/host_file.h"
#include "objfile/core/recognition.h"
#include "objfile/core/target_choice.h"
#include "tests/unit/library_fixture.h"

namespace marlkit {
namespace {

using files = library_fixture;
using testing::ElementsAre;

// Reads from the current position. The buffer is cut to the number of bytes that oxl_bread
// returns, so the end of the file shows as a shorter or empty text.
std::string read_text(object_file& file, size_t count) {
  byte_vector bytes(count);
  bytes.resize(oxl_bread(file, bytes));
  return std::string(as_text(bytes));
}

// The iterator holds the directory itself open while it counts, which adds one to both readings
// and cancels out when they are compared.
size_t open_descriptors() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

TEST_F(files, a_thousand_work_at_once_through_the_cache) {
  const size_t before = open_descriptors();
  std::vector<unique_object_file> all;
  all.reserve(1000);
  for (int i = 0; i < 1000; ++i)
    all.push_back(oxl_openw(format("f%d", i)));
  for (const char* round : {"a", "b"}) {
    for (const unique_object_file& file : all)
      ASSERT_TRUE(oxl_bwrite(*file, as_bytes(round + file->file_name)));
  }
  EXPECT_EQ(open_descriptors(), before + most_open_files);

  for (const unique_object_file& file : all) {
    ASSERT_TRUE(oxl_seek(*file, 0));
    ASSERT_EQ(read_text(*file, 1), "a");
  }
  // Reading goes on at position 1, where the loop above stopped, so the position must survive the
  // closing of a descriptor. The 99 exceeds what is left: f7 gives f7bf7.
  for (const unique_object_file& file : all)
    ASSERT_EQ(read_text(*file, 99), file->file_name + "b" + file->file_name);
}

// Once the name is gone, only a reopening would fail.
TEST_F(files, the_size_of_a_file_that_the_cache_closed_is_told_without_reopening_it) {
  directory.write("closed", "12345");
  const unique_object_file closed = oxl_openr("closed");
  std::vector<unique_object_file> others;
  for (size_t i = 0; i < most_open_files; ++i)
    others.push_back(oxl_openr("closed"));
  std::filesystem::remove("closed");

  EXPECT_EQ(oxl_get_size(*closed), 5U);
  EXPECT_THAT(reports, testing::IsEmpty());
}

TEST_F(files, one_on_a_descriptor_stays_open_and_a_lost_one_is_reported) {
  directory.write("kept", "k");
  directory.write("lost", "l");
  // The direction comes from the O_RDWR of the descriptor. The cache must leave this one open,
  // since the name is removed below.
  const unique_object_file kept = oxl_fdopenr("kept", {}, open("kept", O_RDWR));
  const unique_object_file lost = oxl_openr("lost");
  std::vector<unique_object_file> others;
  for (size_t i = 0; i < most_open_files; ++i)
    others.push_back(oxl_openr("lost"));
  std::filesystem::remove("kept");
  std::filesystem::remove("lost");

  EXPECT_EQ(kept->direction, io_direction::both);
  EXPECT_EQ(read_text(*kept, 1), "k");
  EXPECT_EQ(read_text(*lost, 1), "");
  EXPECT_THAT(reports, ElementsAre("reopening lost: No such file or directory\n"));
}

TEST_F(files, scattered_writes_and_reads_agree_with_a_model) {
  std::mt19937 random(1);
  unique_object_file file = oxl_openw("f");
  memory_image model;
  for (int step = 0; step < 3000; ++step) {
    const uint64_t position =
        random() % 2 ? oxl_tell(*file) + random() % 3 * 8 : random() % 300'000;
    // About one step in fifty takes 40,000 bytes, the others 1 to 200. The low bit of the filler
    // is set, so a written byte is never 0 and differs from a gap.
    byte_vector bytes(random() % 50 ? 1 + random() % 200 : 40'000, static_cast<uint8_t>(step | 1));
    if (random() % 20) {
      ASSERT_TRUE(oxl_write_at(*file, position, bytes));
      model.write(position, bytes);
    } else {
      ASSERT_TRUE(oxl_seek(*file, static_cast<int64_t>(position)));
      const std::string read = read_text(*file, bytes.size());
      // The model's read overwrites the filler in `bytes`, and its count, smaller near the end of
      // the file, limits the comparison.
      ASSERT_EQ(read, as_text(bytes).substr(0, *model.read(position, bytes)));
    }
  }
  ASSERT_TRUE(oxl_close_all_done(std::move(file)));
  EXPECT_EQ(read_file("f"), as_text(model.buffer));
}

TEST_F(files, an_output_replaces_the_old_file_and_a_failed_write_fails_the_close) {
  directory.write("old", "old");
  // The second name keeps hold of the old contents: writing into the old file instead of replacing
  // it would change `link` as well.
  std::filesystem::create_hard_link("old", "link");
  unique_object_file file = oxl_openw("old");
  file->file_flags = EXEC_P;
  ASSERT_TRUE(oxl_close_all_done(std::move(file)));
  EXPECT_EQ(read_file("link"), "old");
  EXPECT_EQ(access("old", X_OK), 0);

  unique_object_file full = new_object("/dev/full");
  EXPECT_FALSE(oxl_close(full));
  EXPECT_EQ(oxl_errmsg(), "No space left on device");
}

TEST_F(files, an_image_in_memory_is_written_and_then_read) {
  const unique_object_file model = new_object("model");
  const unique_object_file image = oxl_create("image", *model);
  ASSERT_TRUE(oxl_make_writable(*image));
  ASSERT_TRUE(oxl_set_arch_mach(*image, architecture::rx, default_machine));
  section_record* data = oxl_make_section(*image, "D", ALLOC | LOAD | CONTENTS);
  data->size = 3;
  ASSERT_TRUE(oxl_set_section_contents(*image, *data, as_bytes("abc")));
  ASSERT_TRUE(oxl_make_readable(*image));

  EXPECT_THAT(*oxl_malloc_and_get_section(*image, *oxl_get_section_by_name(*image, "D")),
              ElementsAre('a', 'b', 'c'));
  // Unlike the file on disk in the scattered test, an image in memory refuses a position past its
  // end and stops at the end.
  EXPECT_FALSE(oxl_seek(*image, 1 << 20));
  EXPECT_EQ(oxl_errmsg(), "File truncated");
  EXPECT_EQ(oxl_tell(*image), oxl_get_size(*image));
  EXPECT_FALSE(oxl_make_readable(*model));
}

TEST_F(files, a_caller_can_supply_the_bytes) {
  struct record_reader : reader_record {
    std::optional<size_t> read(uint64_t position, mutable_byte_span into) override {
      return image.read(position, into);
    }
    memory_image image;
  };
  write_object("a.o", {"_a"});
  auto reader = std::make_unique<record_reader>();
  reader->image.write(0, as_bytes(*read_file("a.o")));
  const unique_object_file file = oxl_openr_iovec("a.o", {}, std::move(reader));
  ASSERT_TRUE(oxl_check_format(*file, object_format::object));
  EXPECT_FALSE(oxl_bwrite(*file, as_bytes("x")));

  unique_file stream = open_file("a.o", "r");
  // The refused opening must leave `stream` usable, because the next one reads through it.
  EXPECT_EQ(oxl_openstreamr("a.o", "nonsense", stream), nullptr);
  EXPECT_TRUE(oxl_check_format(*oxl_openstreamr("a.o", {}, stream), object_format::object));
}

TEST_F(files, recognition_prefers_the_named_target_and_never_guesses_a_raw_image) {
  write_object("be.o", {}, "elf32-rx-be");
  directory.write("noise", "\x01\x02");
  directory.write("empty.a", "!<arch>\n");
  const auto outcome = [](const char* name, target_name target, object_format wanted) {
    const unique_object_file file = oxl_openr(name, target);
    return file && oxl_check_format(*file, wanted) ? std::string(file->target->name) : oxl_errmsg();
  };
  EXPECT_EQ(outcome("be.o", {}, object_format::object), "elf32-rx-be");
  // A named target that does not fit gives way to one that does. The raw binary target takes these
  // bytes when it is named, but without a name it is no candidate, as the noise below shows.
  EXPECT_EQ(outcome("be.o", "srec", object_format::object), "elf32-rx-be");
  EXPECT_EQ(outcome("be.o", "binary", object_format::object), "binary");
  EXPECT_EQ(outcome("be.o", "rx-elf", object_format::object), "Invalid oxl target");
  EXPECT_EQ(outcome("noise", {}, object_format::object), "File format not recognized");
  EXPECT_EQ(outcome("empty.a", "srec", object_format::archive), "elf32-rx-le");
  EXPECT_EQ(outcome("empty.a", "binary", object_format::archive), "File format not recognized");
  EXPECT_EQ(outcome(".", {}, object_format::object), "Is a directory");

  ASSERT_TRUE(oxl_set_default_target("ihex"));
  std::vector<std::string_view> matching;
  // With ihex as the default, nothing decides between the four targets that accept an archive
  // without members, so the check fails and lists them.
  EXPECT_FALSE(oxl_check_format_matches(*oxl_openr("empty.a"), object_format::archive, matching));
  EXPECT_THAT(matching, ElementsAre("elf32-rx-le", "elf32-rx-be", "elf32-little", "elf32-big"));
}

TEST_F(files, a_debug_link_leads_to_the_file_with_the_right_checksum) {
  directory.write(".debug/0123456789", "123456789");
  unique_object_file file = new_object("a.o");
  // The directory is dropped from the stored name: 10 characters, 2 zeros up to a multiple of 4
  // and 4 bytes of checksum make the 16 bytes expected below.
  section_record* link = oxl_create_gnu_debuglink_section(*file, ".debug/0123456789");
  EXPECT_EQ(oxl_create_gnu_debuglink_section(*file, "again"), nullptr);
  ASSERT_TRUE(oxl_fill_in_gnu_debuglink_section(*file, *link, ".debug/0123456789"));
  ASSERT_TRUE(oxl_close(file));

  // This file is found under the linked name too, but its checksum differs, so the search must
  // pass it by.
  directory.write("0123456789", "another file of that name");
  file = oxl_openr("a.o");
  ASSERT_TRUE(oxl_check_format(*file, object_format::object));
  link = oxl_get_section_by_name(*file, ".gnu_debuglink");
  EXPECT_EQ(as_text(*oxl_malloc_and_get_section(*file, *link)),
            std::string_view("0123456789\0\0\x26\x39\xf4\xcb", 16));
  EXPECT_EQ(oxl_follow_gnu_debuglink(*file), ".debug/0123456789");
  for (link->size = 15; link->size > 0; --link->size)
    EXPECT_EQ(oxl_follow_gnu_debuglink(*file), std::nullopt);
}

}  // namespace
}  // namespace marlkit
