/*
 * Builds small archives, either byte by byte or through the library, and compares what is read
 * back: names, data, index entries and error messages. Archives made by hand are put together in
 * memory, written to the fresh working directory and walked from there. Those made by the library
 * are only set up at first, and their bytes are written when they are closed or written in a given
 * dialect. A walk ends with the library's last error message, so reaching the proper end shows as
 * a message too.
 */
#include "objfile/archive/archive.h"

#include "objfile/archive/member_header.h"
#include "objfile/archive/special_members.h"
#include "objfile/archive/writer.h"
#include "objfile/core/recognition.h"
#include "tests/unit/library_fixture.h"

namespace marlkit {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using texts = std::vector<std::string>;

constexpr const char* at_end = "No more archived files";
constexpr const char* malformed = "Malformed archive";

// The fields take 16+12+6+6+8+10 bytes and the two closing characters make it 60. The size is
// passed as text so that a test can give one that is no number.
std::string header(std::string_view name, std::string_view size) {
  return format("%-16s%-12d%-6d%-6d%-8d%-10s`\n", name, 0, 0, 0, 644, size);
}

// A newline after data of odd length keeps the next header at an even position. The size field
// does not count it.
std::string member(std::string_view name, const std::string& data) {
  return header(name, format("%d", data.size())) + data + (data.size() % 2 ? "\n" : "");
}

class archives : public library_fixture {
 protected:
  // Gives null when the file is not recognized as an archive. The error is left in place for walk
  // to report.
  static unique_object_file open(const std::string& name) {
    unique_object_file archive = oxl_openr(name);
    return oxl_check_format(*archive, object_format::archive) ? std::move(archive) : nullptr;
  }

  // "name=beginning" for each member, and then why the walk ended.
  static texts walk(const std::string& name) {
    texts seen;
    const unique_object_file archive = open(name);
    // Null asks for the first member and also marks the end. If the archive did not open, the loop
    // is skipped and the message tells why.
    for (object_file* file = nullptr;
         archive && (file = oxl_openr_next_archived_file(*archive, file));) {
      byte_vector bytes(4);
      // Shrinks the buffer to what was read, at most four bytes, or to nothing when the seek
      // fails.
      bytes.resize(oxl_seek(*file, 0) ? oxl_bread(*file, bytes) : 0);
      seen.push_back(concat({file->file_name, "=", as_text(bytes)}));
    }
    seen.push_back(oxl_errmsg());
    return seen;
  }

  texts walk_bytes(const std::string& bytes) {
    directory.write("t.a", bytes);
    return walk("t.a");
  }

  // "symbol:member" for each entry.
  static texts index_of(object_file& archive) {
    // An entry holds a file position, so the member found there supplies the name.
    texts entries;
    const auto index = oxl_get_archive_index(archive);
    for (const archive_index_entry& entry : index.value())
      entries.push_back(
          concat({entry.name, ":", _oxl_get_elt_at_filepos(archive, entry.position)->file_name}));
    return entries;
  }

  // The members stay open in inputs_ until the test ends, because the archive is handed plain
  // pointers to them and is written only later.
  unique_object_file new_archive(const std::string& name, const texts& paths) {
    std::vector<object_file*> members;
    for (const std::string& path : paths)
      members.push_back(inputs_.emplace_back(oxl_openr(path)).get());
    unique_object_file archive = oxl_openw(name);
    EXPECT_TRUE(oxl_set_format(*archive, object_format::archive));
    // Gives the fixed dates, owners and mode that header writes, so that whole files can be
    // compared.
    archive->file_flags |= DETERMINISTIC_OUTPUT;
    oxl_set_archive_head(*archive, members);
    return archive;
  }

 private:
  std::vector<unique_object_file> inputs_;
};

TEST_F(archives, every_form_of_name_is_read_and_a_member_ends_at_its_size) {
  // "plain" starts at byte 17 of the name table, after the 15 characters of the first name, its
  // slash and its newline. "#1/6" says that the first six bytes of the data are the name, which
  // leaves "x".
  EXPECT_THAT(walk_bytes("!<arch>\n" + member("//", "dir\\a long name/\nplain\n") +
                         member("/0", "1") + member(" 17", "22") + member("a b/", "333") +
                         member("old", "") + member("#1/6", "name\0\0x"s)),
              ElementsAre("dir/a long name=1", "plain=22", "a b=333", "old=", "name=x", at_end));
}

TEST_F(archives, a_damaged_header_is_malformed) {
  // The table has six bytes, so "/6" points just past it. A size of -60 would lead back to the
  // start of the same 60-byte header, and "#1/5" asks for a longer name than its four bytes of
  // data can hold. The last case spoils the closing characters at byte 58.
  const std::string start = "!<arch>\n" + member("//", "name/\n");
  for (const std::string& bad :
       {header("a/", "-60"), header("a/", "x"), header("/-1", "0"), header("/6", "0"),
        member("#1/5", "abcd"), header("a/", "0").replace(58, 1, "x")})
    EXPECT_THAT(walk_bytes(start + bad), ElementsAre(malformed)) << bad;
}

TEST_F(archives, every_truncation_ends_in_an_error) {
  // The name is too long for its field, so the file has an index, a name table and a member in
  // which it can be cut.
  write_object("a-very-long-name.o", {"_a"});
  unique_object_file archive = new_archive("whole.a", {"a-very-long-name.o"});
  archive->has_index = true;
  ASSERT_TRUE(oxl_close(archive));
  const std::string whole = *read_file("whole.a");
  for (size_t size = 0; size < whole.size(); ++size)
    EXPECT_THAT(walk_bytes(whole.substr(0, size)).back(),
                testing::AnyOf(at_end, "File format not recognized"))
        << size;
}

TEST_F(archives, the_bytes_written_are_these) {
  write_object("fifteen-bytes.o", {"_a", "_bc"});
  directory.write("sixteen-bytes.txt", "odd");
  // A name of 15 characters and its slash just fill the 16-byte field. The 17 characters of the
  // other go to the name table and leave "/0" in the header. The index takes 4 bytes for the
  // count, 8 for two positions and 7 for the strings, padded to 20.
  unique_object_file archive = new_archive("t.a", {"./sixteen-bytes.txt", "fifteen-bytes.o"});
  archive->has_index = true;
  ASSERT_TRUE(oxl_close(archive));

  // The object's header follows the magic, the index, the name table and the text: 8+80+80+64.
  EXPECT_EQ(read_file("t.a"),
            "!<arch>\n/               0           0     0     0       20        `\n"
            "\0\0\0\2\0\0\0\xe8\0\0\0\xe8_a\0_bc\0\0"
            "//                                              20        `\nsixteen-bytes.txt/\n\n"s +
                member("/0", "odd") + member("fifteen-bytes.o/", *read_file("fifteen-bytes.o")));
}

TEST_F(archives, each_dialect_reads_back) {
  write_object("a.o", {"_a"});
  write_object("a long name for an object.o", {"_b", "_c"});
  // The long name has 27 characters and is padded to 28, hence "#1/28".
  const std::pair<archive_dialect, std::string> cases[] = {
      {{index_layout::system_v_64, long_name_style::system_v}, "/SYM64/ "},
      {{index_layout::bsd, long_name_style::bsd}, "ARFILENAMES/ "},
      {{index_layout::bsd, long_name_style::bsd44}, "#1/28 "}};
  for (const auto& [dialect, mark] : cases) {
    unique_object_file archive = new_archive("t.a", {"a long name for an object.o", "a.o"});
    archive->has_index = true;
    ASSERT_TRUE(write_archive_in_dialect(*archive, dialect));
    // The archive has already been written in its dialect, whereas oxl_close would write it by
    // itself.
    ASSERT_TRUE(oxl_close_all_done(std::move(archive)));
    EXPECT_THAT(*read_file("t.a"), HasSubstr(mark));
    EXPECT_THAT(index_of(*open("t.a")), ElementsAre("_b:a long name for an object.o",
                                                    "_c:a long name for an object.o", "_a:a.o"));
  }
}

TEST_F(archives, a_stale_bsd_index_is_dated_anew) {
  write_object("a.o", {"_a"});
  const unique_object_file archive = new_archive("t.a", {"a.o"});
  archive->has_index = true;
  // Drops the deterministic flag that new_archive set, so that the date of the index matters.
  archive->file_flags = 0;
  archive->mod_time_set = true;
  ASSERT_TRUE(write_archive_in_dialect(*archive, {.index = index_layout::bsd}));
  EXPECT_THAT(reports, ElementsAre("Warning: writing archive was slow: rewriting timestamp\n"));
  // The date follows 8 bytes of magic and 16 of name. It has to be later than the file's own time,
  // or the index would pass for out of date.
  EXPECT_GT(std::stol(read_file("t.a")->substr(24, 12)), oxl_stat(*archive)->st_mtime);
}

TEST_F(archives, an_index_may_hold_its_strings_first) {
  // The index holds a count of 1 in two bytes, the string size 2, the string "s", its offset 0 and
  // the position 0x54. That is 84, or 8 + 60 + 16, where the header of "m" begins.
  directory.write(
      "t.a", "!<arch>\n" + member("/", "\1\0\2\0\0\0s\0\0\0\0\0\x54\0\0\0"s) + member("m/", ""));
  const unique_object_file archive = oxl_openr("t.a");
  // No format check is made here, so the archive data has to be set up by hand before the index is
  // read.
  ASSERT_TRUE(_oxl_generic_mkarchive(*archive));
  archive_data(*archive).first_member_position = archive_magic.size();
  ASSERT_TRUE(oxl_slurp_bsd_armap_f2(*archive));
  EXPECT_THAT(index_of(*archive), ElementsAre("s:m"));
}

TEST_F(archives, a_cut_name_may_keep_its_suffix) {
  const unique_object_file archive = new_archive("t.a", {});
  archive_header cut{};
  oxl_zep_truncate_arname(*archive, "dir/abcdefghijklmnopq.o", cut);
  // The directory is dropped and 15 characters are kept. Here the last two of them are the suffix,
  // while the other form simply cuts after "o".
  EXPECT_EQ(name_field.of(cut), "abcdefghijklm.o/");
  oxl_bsd_truncate_arname(*archive, "dir/abcdefghijklmnopq.o", cut);
  EXPECT_EQ(name_field.of(cut), "abcdefghijklmno ");
}

TEST_F(archives, a_member_with_a_trailing_name_is_rewritten_with_its_data_size) {
  directory.write("old.a", "!<arch>\n" + member("#1/4", "a\0\0\0data"s));
  const unique_object_file old = open("old.a");
  unique_object_file archive = new_archive("t.a", {});
  // The member belongs to the old archive, which must stay open until the new one is written. Its
  // size of 8 there includes four bytes of name, so the new header says 4.
  oxl_set_archive_head(*archive, {oxl_openr_next_archived_file(*old, nullptr)});
  ASSERT_TRUE(oxl_close(archive));
  EXPECT_EQ(read_file("t.a"), "!<arch>\n" + member("a/", "data"));
}

TEST_F(archives, a_member_of_four_gibibytes_is_too_big) {
  directory.write("big", "");
  // Extends the file without writing its data. The size, 4294967296, would still fit the ten
  // characters of its field, but is one more than 32 bits can hold.
  std::filesystem::resize_file("big", uint64_t{1} << 32);
  unique_object_file archive = new_archive("t.a", {"big"});
  EXPECT_FALSE(oxl_close(archive));
  EXPECT_EQ(oxl_errmsg(), "Error reading big: File too big");
}

TEST_F(archives, a_thin_one_finds_its_files_however_it_is_named) {
  directory.write("work/sub/m", "data");
  std::filesystem::current_path("work");
  // Paths are stored relative to the archive's own directory, not to the working directory:
  // "sub/t.a" stores just "m".
  const std::pair<std::string, std::string> cases[] = {{"t.a", "sub/m"},
                                                       {"./t.a", "sub/m"},
                                                       {"sub/t.a", "m"},
                                                       {"../t.a", "work/sub/m"},
                                                       {directory.path() + "/t.a", "work/sub/m"}};
  for (const auto& [name, stored] : cases) {
    unique_object_file archive = new_archive(name, {"sub/m"});
    archive->is_thin = true;
    ASSERT_TRUE(oxl_close(archive));
    // The stored path must come right after a header, at the very start of the name table.
    EXPECT_THAT(*read_file(name), HasSubstr("`\n" + stored + "/\n")) << name;
    EXPECT_THAT(walk(name), ElementsAre(testing::EndsWith("m=data"), at_end)) << name;
  }
}

TEST_F(archives, a_thin_one_may_list_a_nested_member_twice_but_not_itself) {
  directory.write("n.a", "!<arch>\n" + member("m/", "data"));
  const std::string start = "!<thin>\n" + member("//", "n.a/\nt.a/\n");
  // "/0:8" means the file named at offset 0, n.a, and the member whose header is at 8, just past
  // the magic.
  EXPECT_THAT(walk_bytes(start + header("/0:8", "4") + header("/0:8", "4")),
              ElementsAre("m=data", "m=data", at_end));
  // Offset 5 names t.a itself, and 78, or 8 + 60 + 10, is the position of this very header, so
  // following it would lead back here.
  EXPECT_THAT(walk_bytes(start + header("/5:78", "0")), ElementsAre(malformed));
  EXPECT_THAT(walk_bytes(start + header("/5", "0")), ElementsAre(malformed));
}

}  // namespace
}  // namespace marlkit
