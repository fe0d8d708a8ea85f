/*
 * Tests the small support pieces one by one: byte readers and writers, number formatting and
 * parsing, the arena, response files, output-file checks, paths, demangling and digests. Where the
 * C library defines the behaviour, its own result serves as the expected value; elsewhere the
 * expected bytes or texts are written out. The tests that need real files create a scratch
 * directory first and then use relative names, because that directory becomes the current one.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "support/arena.h"
#include "support/ascii.h"
#include "support/byte_reader.h"
#include "support/byte_writer.h"
#include "support/demangle.h"
#include "support/digest.h"
#include "support/files.h"
#include "support/format.h"
#include "support/paths.h"
#include "support/response_files.h"
#include "tests/unit/scratch_directory.h"

namespace marlkit {
namespace {

using testing::ElementsAre;

TEST(byte_reader, a_read_past_the_end_gives_zero_and_is_remembered) {
  const byte_vector bytes{0xfe, 0xff, 0x01};
  byte_reader in(bytes, byte_order::little);
  // The bytes fe ff read in little order are 0xfffe, which is -2 as a signed value.
  EXPECT_EQ(in.s16(), -2);
  EXPECT_TRUE(in.ok());
  // One byte is left, too few for this read. Seeking back does not clear the failure, so a caller
  // may check once after many reads.
  EXPECT_EQ(in.u16(), 0);
  in.seek(0);
  EXPECT_FALSE(in.ok());

  byte_reader big(bytes, byte_order::big);
  EXPECT_EQ(big.uint(3), 0xfeff01u);
  // A huge count must not overflow the bounds check; the result is simply empty.
  EXPECT_TRUE(byte_reader(bytes, byte_order::big).bytes(UINT64_MAX).empty());
  // There is no terminating zero here, so the string ends with the buffer, and an offset past the
  // end gives an empty one.
  EXPECT_EQ(string_at(as_bytes("abc"), 1), "bc");
  EXPECT_EQ(string_at(as_bytes("abc"), 9), "");
}

// Each byte carries seven bits, and bit 6 of the last one is the sign. So 63 fits in 0x3f, but 64
// would read as negative from 0x40 alone and needs a second byte, 0x00.
TEST(leb128, is_written_and_read_at_the_group_boundaries) {
  const std::pair<int64_t, byte_vector> cases[] = {
      {0, {0x00}},
      {63, {0x3f}},
      {64, {0xc0, 0x00}},
      {-1, {0x7f}},
      {-64, {0x40}},
      {-65, {0xbf, 0x7f}},
      {128, {0x80, 0x01}},
      {INT64_MIN, {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x7f}}};
  for (const auto& [value, encoded] : cases) {
    byte_vector written;
    byte_writer(written, byte_order::big).sleb128(value);
    EXPECT_EQ(written, encoded) << value;
    EXPECT_EQ(byte_reader(encoded, byte_order::big).sleb128(), value);
  }
  byte_vector written;
  byte_writer(written, byte_order::big).uleb128(624485);
  // The groups come lowest first: 0x65 + (0x0e << 7) + (0x26 << 14) = 624485.
  EXPECT_THAT(written, ElementsAre(0xe5, 0x8e, 0x26));
  EXPECT_EQ(byte_reader(written, byte_order::big).uleb128(), 624485u);
}

TEST(format, follows_printf) {
  EXPECT_EQ(format("%-4s|%4s|%.2s|%*s|", "a", "b", "cde", -3, "f"), "a   |   b|cd|f  |");
  EXPECT_EQ(format("%08lx %#x %#x %.8lx %o", uint64_t{0xabc}, 0, 255, 1u, 8),
            "00000abc 0 0xff 00000001 10");
  // The width comes from the argument and not from the directive: an int of -1 under %u gives
  // 4294967295, while a 64-bit -1 gives the full 18446744073709551615 below.
  EXPECT_EQ(format("%d %+d %u %x %ld", -1, 2, -1, -1, UINT64_MAX), "-1 +2 4294967295 ffffffff -1");
  EXPECT_EQ(format("%i %X %u %x %d %u", INT64_MIN, -2, int64_t{-1}, 0, 0xffffffffu, 7u),
            "-9223372036854775808 FFFFFFFE 18446744073709551615 0 -1 7");
  EXPECT_EQ(format("%c%2c 100%% %02x", 'a', 98, uint8_t{0x80}), "a b 100% 80");
  // A negative width given through * means left-justified, and a negative precision counts as
  // none.
  EXPECT_EQ(format("%*d|%-*x|%0*lu|%.*d", -4, 5, 3, 10, 3, uint64_t{7}, -1, 42), "5   |a  |007|42");
}

// The plain directives and the appenders spell numbers themselves, so they are held to the C
// library over the edges of each argument width and a spread of other values.
TEST(format, spells_integers_as_the_c_library_does) {
  // The edges of each width, as unsigned and as signed numbers.
  std::vector<uint64_t> values = {0,
                                  1,
                                  9,
                                  10,
                                  15,
                                  16,
                                  0x7f,
                                  0x80,
                                  0xff,
                                  0x7fffffff,
                                  0x80000000,
                                  0xffffffff,
                                  0x1'0000'0000,
                                  INT64_MAX,
                                  uint64_t{INT64_MAX} + 1,
                                  UINT64_MAX - 9,
                                  UINT64_MAX};
  // The fixed seed repeats the same values on every run. Shifting by 0 to 63 spreads them over all
  // magnitudes, down to a single bit.
  std::mt19937_64 random(1);
  for (int shift = 0; shift < 64; ++shift)
    values.push_back(random() >> shift);
  const auto c_library = [](const std::string& pattern, auto value) {
    char text[80];
    std::snprintf(text, sizeof text, pattern.c_str(), value);
    return std::string(text);
  };
  for (const std::string_view spec : {"", "5", "-5", "08", "+", " ", "#", ".3", "-+22", "021"}) {
    for (const char conversion : std::string_view("diuxXo")) {
      // The C library ignores the sign flags in unsigned conversions, and nothing asks for them.
      const bool is_signed = conversion == 'd' || conversion == 'i';
      if (!is_signed && spec.find_first_of("+ ") != std::string_view::npos)
        continue;
      const std::string_view letter(&conversion, 1);
      const std::string ours = concat({"%", spec, letter});
      // Only the C library needs the ll to take a 64-bit value; our pattern stays the same for
      // both widths.
      const std::string long_form = concat({"%", spec, "ll", letter});
      for (const uint64_t value : values) {
        EXPECT_EQ(format(ours, static_cast<int32_t>(value)),
                  c_library(ours, static_cast<int>(value)))
            << ours << ' ' << value;
        EXPECT_EQ(format(ours, static_cast<uint32_t>(value)),
                  c_library(ours, static_cast<unsigned>(value)))
            << ours << ' ' << value;
        EXPECT_EQ(format(ours, static_cast<int64_t>(value)),
                  c_library(long_form, static_cast<long long>(value)))
            << ours << ' ' << value;
        EXPECT_EQ(format(ours, value), c_library(long_form, static_cast<unsigned long long>(value)))
            << ours << ' ' << value;
      }
    }
  }
  for (const uint64_t value : values) {
    std::string text;
    append_decimal(text, static_cast<int64_t>(value));
    EXPECT_EQ(text, c_library("%lld", static_cast<long long>(value)));
    for (const int digits : {0, 1, 2, 8, 16, 17, 20}) {
      // The text already there must survive, which shows that the functions append and do not
      // assign.
      text = "kept";
      append_hex(text, value, digits);
      append_upper_hex(text += '|', value, digits);
      const auto as_long = static_cast<unsigned long long>(value);
      // The inner format builds the pattern, for example "%.8llx" for 8 digits. With 0 digits the
      // value 0 appends nothing, as in C.
      EXPECT_EQ(text, concat({"kept", c_library(format("%%.%dllx", digits), as_long), "|",
                              c_library(format("%%.%dllX", digits), as_long)}))
          << value << ' ' << digits;
    }
  }
}

TEST(format, measures_texts_in_bytes_and_survives_a_wrong_pattern) {
  // The letter takes two bytes, so a width of 4 adds only two spaces, and a precision of 1 cuts
  // the letter in half.
  EXPECT_EQ(format("%4s|%.1s", "\xc3\xa9", "\xc3\xa9"), "  \xc3\xa9|\xc3");
  // The 7 is printed under %s and the text under %d, and the directive without an argument prints
  // nothing.
  EXPECT_EQ(format("%s %d %s", 7, "x"), "7 x ");
}

TEST(format, appends_hexadecimal_to_the_text_there) {
  std::string text = "at ";
  append_hex(text, 0);
  append_hex(text += ' ', 0xabc, 2);
  append_upper_hex(text += ' ', 0xabc, 5);
  append_hex(text += ' ', UINT64_MAX);
  // More digits than a 64-bit value has are filled with leading zeros.
  append_hex(text += ' ', 0x1f, 18);
  EXPECT_EQ(text, "at 0 abc 00ABC ffffffffffffffff 00000000000000001f");

  std::string field = "[....]";
  // The span sets the number of digits: four of them keep 2345 and drop the leading 1. Three
  // digits for 0xa write 00a and leave the 5 behind them untouched.
  fill_hex_digits(std::span(field).subspan(1, 4), 0x12345);
  EXPECT_EQ(field, "[2345]");
  fill_hex_digits(std::span(field).subspan(1, 3), 0xa);
  EXPECT_EQ(field, "[00a5]");
}

TEST(numbers, are_parsed_like_the_c_library_does) {
  // These cover the prefixes, a leading space with trailing junk, a prefix without digits, a sign
  // without digits, overflow, and the lowest signed value.
  for (const char* text :
       {"0x1F", "017", " -5z", "0x", "+", "99999999999999999999", "-9223372036854775808"}) {
    char* end = nullptr;
    EXPECT_EQ(parse_signed(text, 0).value, std::strtoll(text, &end, 0)) << text;
    EXPECT_EQ(parse_unsigned(text, 0).value, std::strtoull(text, &end, 0)) << text;
    // Here end is the one set by strtoull just above, so these two checks must stay in this order.
    EXPECT_EQ(parse_unsigned(text, 0).length, static_cast<size_t>(end - text)) << text;
  }
}

TEST(arena, aligns_and_destroys_newest_first) {
  struct alignas(16) noisy {
    noisy(std::string& to, char called) : log(to), name(called) {}
    ~noisy() { log += name; }
    std::string& log;
    char name;
  };
  // Declared outside the block because the destructors write to it while the arena is being
  // destroyed.
  std::string log;
  {
    arena storage;
    for (const char name : {'a', 'b'}) {
      // A one-letter text in between leaves the free position unaligned, so the next object
      // depends on the arena's padding.
      storage.copy("x");
      EXPECT_EQ(reinterpret_cast<uintptr_t>(storage.make<noisy>(log, name)) % 16, 0u);
      // A megabyte array comes back zeroed to its last byte, and such requests between the objects
      // must not upset the order of destruction.
      EXPECT_EQ(storage.make_array<uint8_t>(1 << 20).back(), 0);
    }
  }
  EXPECT_EQ(log, "ba");
}

TEST(arena, aligns_records_that_start_new_blocks) {
  // The alignment rounds the size up from 40 to 64 bytes, so a thousand of them take about 64 kB,
  // and the check holds at whatever point a new block begins.
  struct alignas(64) line {
    char bytes[40];
  };
  arena storage;
  for (int made = 0; made < 1000; ++made) {
    storage.copy("x");
    EXPECT_EQ(reinterpret_cast<uintptr_t>(storage.make<line>()) % 64, 0u) << made;
  }
  EXPECT_EQ(reinterpret_cast<uintptr_t>(storage.make_array<line>(10'000).data()) % 64, 0u);
}

TEST(arena, keeps_records_together_in_reserved_room) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "each record has a block of its own";
#endif
  struct record {
    uint64_t words[30];
  };
  constexpr int count = 100;
  arena storage;
  storage.copy("before");
  // The sum counts the text and the records but no padding, and still all hundred records must lie
  // side by side.
  storage.reserve(sizeof("names") + count * sizeof(record));
  storage.copy("names");  // leaves the next record to be padded
  record* previous = storage.make<record>();
  for (int made = 1; made < count; ++made) {
    record* next = storage.make<record>();
    // Adjacent addresses show that no new block was started between the two records.
    EXPECT_EQ(next, previous + 1) << made;
    previous = next;
  }
}

TEST(response_files, nest_honour_quotes_and_do_not_loop) {
  const scratch_directory directory;
  // Quotes group "b c" and are dropped, a newline separates like a space, and "" counts as an
  // argument. A name that cannot be opened stays as it was written, "@missing".
  directory.write("outer", "-a 'b c'\n@inner \"\" @missing");
  // The backslash keeps the space inside "d e", and a single quote within double quotes is an
  // ordinary letter.
  directory.write("inner", R"(d\ e "f'g")");
  directory.write("loop", "@loop");
  std::vector<std::string> arguments;
  ASSERT_TRUE(expandargv("@outer", arguments));
  EXPECT_THAT(arguments, ElementsAre("-a", "b c", "d e", "f'g", "", "@missing"));
  // A file that names itself must end in failure and not in endless expansion.
  EXPECT_FALSE(expandargv("@loop", arguments));
}

TEST(files, an_output_overwrites_only_the_ordinary_file_that_it_is) {
  const scratch_directory directory;
  directory.write("in", "x");
  directory.write("other", "y");
  // A hard link is a second name for the same file, so comparing names would miss that writing to
  // one destroys the other.
  std::filesystem::create_hard_link("in", "link");
  EXPECT_TRUE(would_overwrite("in", "in"));
  EXPECT_TRUE(would_overwrite("./link", "in"));
  EXPECT_FALSE(would_overwrite("other", "in"));
  EXPECT_FALSE(would_overwrite("missing", "in"));
  EXPECT_FALSE(would_overwrite("in", "missing"));
  EXPECT_FALSE(would_overwrite("/dev/null", "/dev/null"));  // a device is no ordinary file
  EXPECT_FALSE(would_overwrite(".", "."));

  // Checked against many inputs, the output is looked up once: made later, it is not the one seen.
  const written_file before_made("new");
  const written_file link("link");
  directory.write("new", "z");
  EXPECT_FALSE(before_made.would_overwrite("new"));
  EXPECT_TRUE(link.would_overwrite("in"));
  EXPECT_FALSE(link.would_overwrite("other"));
}

TEST(paths, lead_from_a_moved_program_to_its_directories) {
  EXPECT_EQ(relative_path("/a/b/", "/a/c/d"), "../c/d");
  // The relative path from /kit/bin to /kit/rx/lib is ../rx/lib, and it is applied to the
  // directory where the program now lies.
  EXPECT_EQ(relative_path("/a", "/a"), ".");
  EXPECT_EQ(make_relative_prefix("/moved/bin/vk", "/kit/bin", "/kit/rx/lib"),
            "/moved/bin/../rx/lib/");
  // The program is still where it was installed, so there is no new prefix to give.
  EXPECT_EQ(make_relative_prefix("/kit/bin/vk", "/kit/bin", "/kit/rx/lib"), std::nullopt);
}

TEST(demangling, depends_on_the_style_and_spares_plain_names) {
  EXPECT_EQ(cplus_demangle("_ZNK1a1fEi"), "a::f(int) const");
  // The same symbol gets dots in place of :: in this style. The style lookup returns an optional,
  // so only known names may be dereferenced like this.
  EXPECT_EQ(cplus_demangle("_ZN1a1fEi", *cplus_demangle_name_to_style("java")), "a.f(int)");
  EXPECT_EQ(cplus_demangle("_ZN1a1fEi", *cplus_demangle_name_to_style("lucid")), std::nullopt);
  // A lone "i" is the code for int inside a mangled name, but by itself it is a plain symbol and
  // must not be translated.
  EXPECT_EQ(cplus_demangle("i"), std::nullopt);
  EXPECT_EQ(cplus_demangle_name_to_style("none"), std::nullopt);
}

TEST(demangling, gives_up_on_a_text_that_doubles_again_and_again) {
  std::string repeating = "_Z1f1A";
  std::string doubling = "_Z1f1AIiiE";
  // 35 rounds. S_ refers back to A, so the first text gains one argument a round and stays small.
  // Each round of the second uses the previous type twice, so its full spelling would hold 2 to
  // the power 35 copies of the innermost type.
  for (const char index : std::string_view("0123456789ABCDEFGHIJKLMNOPQRSTUVWXY")) {
    repeating += "S_";
    doubling += format("S_IS%c_S%c_E", index, index);
  }
  EXPECT_THAT(cplus_demangle(repeating), testing::Optional(testing::StartsWith("f(A, A, A, ")));
  EXPECT_EQ(cplus_demangle(doubling), std::nullopt);
}

TEST(digests, match_their_published_examples) {
  const auto beginning = [](const std::unique_ptr<digest>& sum) {
    sum->update(as_bytes("abc"));
    // Compares only the first four bytes of the digest, read in big order so that they look as
    // they do in the usual hexadecimal form.
    return load<uint32_t>(sum->finish().data(), byte_order::big);
  };
  EXPECT_EQ(beginning(make_md5()), 0x90015098u);
  EXPECT_EQ(beginning(make_sha1()), 0xa9993e36u);
  // Passing the first result on as the start of the second call must equal one pass over
  // "123456789".
  EXPECT_EQ(update_crc32(update_crc32(0, as_bytes("1234")), as_bytes("56789")), 0xcbf43926u);
}

}  // namespace
}  // namespace marlkit
