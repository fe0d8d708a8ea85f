/*
 * Checks the reader and the writer of IEEE debugging records against byte listings, and then
 * against each other. Reader tests turn a listing into bytes with bytes_of, parse it and compare
 * the printed declarations or the message. Writer tests build a model from stabs entries and
 * compare the bytes written for it. The round trips write such a model, read it back and print it.
 * They all share the two sections of test_module, so the addresses in the listings have to fit
 * those.
 */
#include <sstream>

#include "support/ascii.h"
#include "support/format.h"
#include "tests/unit/tools/debuginfo/fixtures.h"
#include "tools/debuginfo/ieee/output.h"
#include "tools/debuginfo/ieee/reader.h"
#include "tools/debuginfo/ieee/section_blocks.h"
#include "tools/debuginfo/ieee/writer.h"
#include "tools/debuginfo/read/read_debugging_info.h"

namespace marlkit::debuginfo {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

// Hexadecimal bytes, and names in quotes, which get their length. A tilde stands for a blank.
byte_vector bytes_of(const std::string& listing) {
  byte_vector bytes;
  // Words are split at blanks, which is why a name needs the tilde for one. The quotes do not
  // count towards the length: 'a' becomes 01 61 and '' becomes a single 00. The length is one
  // plain byte, which the format allows up to 127, so longer names need their prefix spelled out.
  std::istringstream words(listing);
  for (std::string word; words >> word;) {
    if (!word.starts_with('\'')) {
      bytes.push_back(static_cast<uint8_t>(parse_unsigned(word, 16).value));
      continue;
    }
    bytes.push_back(static_cast<uint8_t>(word.size() - 2));
    for (const char c : word.substr(1, word.size() - 2))
      bytes.push_back(c == '~' ? ' ' : c);
  }
  return bytes;
}

// As strings, byte sequences can be compared with HasSubstr and EndsWith.
std::string text_of(byte_span bytes) {
  return std::string(as_text(bytes));
}

std::string records(const std::string& listing) {
  return text_of(bytes_of(listing));
}

ieee_module test_module(architecture arch = architecture::rx) {
  // The first section covers 0x100 up to 0x500 and the second 0x1000 up to 0x3000. Records refer
  // to them by the numbers 1 and 2.
  return {"dir/out.x", arch, {{0, 1, 0x100, 0x400, CODE}, {1, 2, 0x1000, 0x2000, 0}}};
}

std::string declarations_from(byte_span bytes, const ieee_module& source = test_module()) {
  debug_context model;
  EXPECT_TRUE(parse_ieee(model, source, bytes));
  return declarations_of(model);
}

std::string written(const model_pointer& model) {
  return text_of(write_ieee_records(*model, test_module()).value());
}

std::string after_round_trip(const model_pointer& model) {
  // The string returned by written() lives until the end of this full expression, so the span over
  // it stays valid during the parse.
  return declarations_from(as_bytes(written(model)));
}

// The value and string records of C++ information, and its head with their count.
std::string asn(std::string_view value) {
  return format(" e2 ce 20 %s ", value);
}
// Attribute number 0x41 is the 65 in the function's name. The quotes make bytes_of put the length
// in front.
std::string atn65(std::string_view name) {
  return format(" f1 ce 20 00 41 '%s' ", name);
}
// The count covers the asn and atn65 records that follow the head, and the reader takes that many
// as part of it.
std::string cxx(int count) {
  return format(" f1 ce 7f 00 3e 50 %x ", count);
}

TEST(ieee_reader, reads_a_unit) {
  EXPECT_EQ(declarations_from(bytes_of(
                "f8 01 00 'm' f0 21 '' f2 82 01 02 ce 21 67 00 03"
                "  f0 20 's' f2 82 01 00 ce 20 53 08 'p' 82 01 01 00 'b' 82 01 02 23"
                "  f2 82 01 01 ce 21 50 82 01 00"
                "  f0 22 'e' f2 82 01 03 ce 22 4e '' 04 'A' 02 'B' 03"
                "  f0 23 'f' f2 82 01 04 ce 23 78 00 00 00 10 02 33 21 00"
                "  f0 24 't' f2 84 77 35 94 00 ce 24 54 82 01 04"
                " f9 f8 03 00 'm'"
                "  f0 25 'g' f1 ce 25 82 01 03 08 e2 ce 25 d2 02 05 a5 01 a6"
                "  f8 04 00 'f' 00 82 01 04 d2 01 90"
                "    f0 26 'n' f1 ce 26 10 03 e2 ce 26 40"
                "    f8 06 00 '' 00 00 82 01 10 f0 27 'r' f1 ce 27 30 02 11 f9 82 01 1f"
                "  f9 82 01 ff"
                " f9 f8 05 00 'm.c' f8 05 00 'm.h' f1 ce 00 00 07 0c 00 e2 ce 00 82 01 00 f9"
                "  f1 ce 00 00 07 0d 00 01 02 e2 ce 00 82 04 00 f9")),
            "m:\n"
            "struct s { /* size 8 id 1 */\n"
            "  struct s /* id 1 */ *p; /* bitpos 0 */\n"
            "  uint32 b; /* bitsize 3, bitpos 35 */\n"
            "};\n"
            "enum e { A = 2, B };\n"
            "typedef int32 int;\n"
            "typedef int8 char;\n"
            "typedef void void;\n"
            "typedef int (t) (char *, ...);\n"
            "enum e g /* 0x1004 */;\n"
            "int f ()\n"
            "{ /* 0x100 */\n"
            "  static int n /* 0x40 */;\n"
            "  /* file m.h line 12 addr 0x100 */\n"
            "  { /* 0x110 */\n"
            "    register int *r /* 0x11 */;\n"
            "  } /* 0x120 */\n"
            "} /* 0x200 */\n"
            " m.c:\n"
            " m.h:\n"
            "/* file m.c line 13 addr 0x400 */\n");
}

TEST(ieee_reader, reads_the_rarer_types_and_attributes) {
  const std::string variable = " f1 ce 20 82 01 00 01 00";
  // Each listing defines type 0x100, for which the loop has already written the start of the
  // record, and then gives variable 0x20 that type. The two that start with 56 bring their own
  // variable records. In the last one, the count 02 makes the reader skip the two records that
  // follow, and the variable record behind them must still be understood.
  const std::pair<std::string, std::string_view> cases[] = {
      {"21 03" + variable, "int24 v"},
      {"41 0a 01 05" + variable, "float v[1:5]"},
      {"47 04 'a' 00 03 05" + variable, "void a; /* bitsize 5, bitpos 3 */"},
      {"52 01 09 00 02" + variable, "range (uint16):1:9 v"},
      {"58 00 0a 01 'x'" + variable, "float (v) (/* unknown */)"},
      {"63 ''" + variable, "complex float v"},
      {"6e 02 0e" + variable, "QUOTED STRING volatile v"},
      {"73 04 0a" + variable, "set { float } v"},
      {"56 f1 ce 20 00 13 01 01 e2 ce 20 07", "\nvoid v /* 0x7 */"},
      {"56 f1 ce 05 00 09 01  f1 ce 20 00 10 01 02 03 'k' e2 ce 20 01  f1 ce 20 00 3f 01 02" +
           atn65("x") + asn("01") + "f1 ce 20 00 0a 04 01",
       "register void v /* 0x4 */"},
  };
  for (const auto& [listing, declaration] : cases) {
    EXPECT_THAT(declarations_from(bytes_of("f8 01 00 'm' f0 20 'v' f0 21 '' f2 82 01 00 ce 21 " +
                                           listing + " f9")),
                HasSubstr(declaration));
  }
}

TEST(ieee_reader, maps_register_numbers_by_architecture) {
  // The record holds register 0x11, which is 17. One architecture maps it to 19 and the other to
  // 16, and register_to_ieee must lead from each of these back to 17.
  const byte_vector unit = bytes_of("f8 01 00 'm' f0 20 'v' f1 ce 20 00 02 11 f9");
  EXPECT_THAT(declarations_from(unit, test_module(architecture{2})), HasSubstr("v /* 0x13 */"));
  EXPECT_THAT(declarations_from(unit, test_module(architecture{4})), HasSubstr("v /* 0x10 */"));
  EXPECT_EQ(test_module(architecture{2}).register_to_ieee(19), 17u);
  EXPECT_EQ(test_module(architecture{4}).register_to_ieee(16), 17u);
}

TEST(ieee_reader, reports_the_first_bad_record) {
  // These records take up offsets 0x9 to 0x23, with the last asn starting at 0x20. Errors about
  // the object as a whole are reported there, however far reading got, while a malformed record is
  // reported at its own offset, such as 0x24 for the first one behind the tag or 0x2b behind the
  // member prefix.
  const std::string tag = "f2 82 01 00 ce 20 53 04 'a' 30 00" + cxx(7) + asn("54") + asn("6f");
  const std::string member = tag + atn65("s");
  // The listings start at offset 9.
  const std::pair<std::string, std::string_view> cases[] = {
      {"05", "0x9: unexpected number (0x5)"},
      {"f1 00", "0x9: unexpected record type (0xf1)"},
      {"", "blocks left on stack at end"},
      {"f9 f9", "0xb: stack underflow (0x0)"},
      {"f0 89", "0xa: invalid number (0x89)"},
      {"f0 20 90", "0xb: invalid string length (0x90)"},
      {"f0 20 df 01 00 41", "unexpected end of debugging information"},
      {"f0 1f ''", "0xa: illegal variable index (0x1f)"},
      {"f2 81 ff", "0xa: illegal type index (0x81)"},
      {"f2 82 01 00 cf", "0xd: unknown TY code (0xcf)"},
      {"f2 82 01 00 ce 21", "0xe: undefined variable in TY (0x21)"},
      {"f2 82 01 00 ce 20 66", "0xf: Pascal file name not supported (0x66)"},
      {"f2 82 01 00 ce 20 6e 03 00", "0xa: unsupported qualifier (0x82)"},
      {"f2 82 01 00 ce 20 50 39", "0x10: BCD float type not supported (0x39)"},
      {"f2 82 01 00 ce 20 53 04 'a' 1a 00", "0xf: unknown builtin type (0x53)"},
      {"f8 07 00 ''", "0xa: unknown BB type (0x7)"},
      {"f8 0b 00 '' 1 1 1 2 f9", "0xf: expression stack mismatch (0x1)"},
      {"f8 0b 00 '' 1 1 1 a5", "0x10: expression stack underflow (0xa5)"},
      {"f8 0b 00 '' 1 1 1 2 3 4 5 6 7 8 9 a b", "0x19: expression stack overflow (0xb)"},
      {"f8 0b 00 '' 1 1 d2 09", "0xf: unknown section (0xd2)"},
      {"f1 ce 21 00 08", "0xb: undefined variable in ATN (0x21)"},
      {"f1 ce 20 00 06", "0xd: unknown ATN type (0x6)"},
      {"f1 ce 20 00 08 f9", "0xe: missing required ASN (0xf9)"},
      {"f1 ce 20 00 3f 01 01 f0", "0x10: bad misc record (0xf0)"},
      {cxx(1) + "'x'", "0xd: unexpected string in C++ misc (0x3e)"},
      {cxx(1) + asn("01"), "0x10: unrecognized C++ misc record (0xe2)"},
      {cxx(3) + asn("42"), "0x14: C++ default values not in a function (0x0)"},
      {cxx(3) + asn("52") + asn("00") + atn65("s"), "0x14: C++ reference not found (0xe2)"},
      {tag + atn65("t"), "0x20: undefined C++ object (0xe2)"},
      {tag + "f1 ce 20 01 41", "0x24: bad ATN65 record (0xf1)"},
      {member + asn("01"), "0x2b: unrecognized C++ object spec (0xe2)"},
      {member + asn("64") + asn("00") + atn65("x") + atn65("x"),
       "0x20: C++ data member not found in container (0xe2)"},
      {member + asn("64") + asn("03") + atn65("a") + atn65("a"),
       "0x20: unknown C++ visibility (0xe2)"},
      {member + asn("6d") + asn("00") + atn65("f") + atn65("s") + asn("00"),
       "0x20: bad type for C++ method function (0xe2)"},
  };
  for (const auto& [listing, message] : cases) {
    // The block head with its name takes five bytes and the name record four, which gives the
    // offset of 9.
    const byte_vector bytes = bytes_of("f8 01 00 'm' f0 20 's' " + listing);
    debug_context model;
    // Comparing the whole output also shows that nothing more is printed after the first error.
    EXPECT_EQ(messages_of([&] { EXPECT_FALSE(parse_ieee(model, test_module(), bytes)); }),
              format("dir/out.x: %s\n", message));
  }
}

TEST(ieee_reader, takes_sixteen_nested_blocks_and_no_more) {
  std::string listing;
  for (int depth = 0; depth < 16; ++depth) {
    // Each round wraps the listing in one more block, so the ends always match the beginnings.
    listing.insert(0, "f8 03 00 '' ");
    listing += " f9";
  }
  EXPECT_EQ(declarations_from(bytes_of(listing)), "");
  debug_context model;
  EXPECT_EQ(messages_of([&] {
              // This adds the beginning of a seventeenth block without an end. The reader stops at
              // that beginning, otherwise the message would be about blocks left on the stack.
              EXPECT_FALSE(parse_ieee(model, test_module(), bytes_of("f8 03 00 '' " + listing)));
            }),
            "dir/out.x: stack overflow\n");
}

TEST(ieee_writer, encodes_numbers_and_names) {
  // Numbers up to 0x7f are a single byte. Larger ones get 0x80 plus their byte count in front and
  // the highest byte first, so 0x1234 becomes 82 12 34.
  EXPECT_EQ(text_of(ieee_buffer().number(0x7f).number(0x80).number(0x1234).number(~0ull).bytes()),
            records("7f 81 80 82 12 34 88 ff ff ff ff ff ff ff ff"));
  // A length above 127 no longer fits the plain byte. de announces one length byte and df two, as
  // in 300 = 0x012c.
  const std::pair<size_t, std::string> prefixes[] = {
      {127, "7f"}, {128, "de 80"}, {300, "df 01 2c"}};
  for (const auto& [length, prefix] : prefixes) {
    const std::string name(length, 'n');
    EXPECT_EQ(text_of(ieee_buffer().id(name).bytes()), records(prefix) + name);
  }
}

TEST(ieee_writer, writes_a_unit_byte_for_byte) {
  const model_pointer model = model_of({{N_SO, 0, 0, "src/a.c"},
                                        {N_LSYM, 0, 0, "int:t1=r1;-2147483648;2147483647;"},
                                        {N_LSYM, 0, 0, "s:T2=s8b:1,3,5;n:*2,32,32;;"},
                                        {N_STSYM, 0, 0x1200, "v:S2"},
                                        {N_FUN, 0, 0x200, "f:F1"},
                                        {N_PSYM, 0, 8, "p:p*1"},
                                        {N_SLINE, 1, 0, ""},
                                        {N_SLINE, 2, 0, ""},
                                        {N_SOL, 0, 0, "a.h"},
                                        {N_SLINE, 3, 4, ""},
                                        {N_FUN, 0, 0x10, ""}});
  // Struct "s" takes type index 0x100 first, but its member types 0x101 and 0x102 are written
  // ahead of it. Bit field "b" keeps its offset in bits, 3, while "n" at bit 32 is written as byte
  // 4. The function's end is stored as its last byte, 0x20f. The section blocks of unit "a" cover
  // the function and the 8 bytes of "v". Those named after the output file cover stretches outside
  // them, such as 0x210 with size 0x2f0, which ends at 0x500 with the section.
  EXPECT_EQ(written(model),
            records("f8 02 00 ''"
                    "  f0 22 ''  f2 82 01 01 ce 22 67 01 05 10"
                    "  f0 23 ''  f2 82 01 02 ce 23 50 82 01 00"
                    "  f0 21 's' f2 82 01 00 ce 21 53 08 'b' 82 01 01 03 'n' 82 01 02 04"
                    "  f0 29 ''  f2 82 01 04 ce 29 50 21 f9"
                    " f8 01 00 'a' f0 25 'f' f2 82 01 03 ce 25 78 40 00 00 10 01 30 00 f9"
                    " f8 03 00 'a'"
                    "  f0 24 'v' f1 ce 24 82 01 00 03 e2 ce 24 82 12 00"
                    "  f8 04 00 'f' 00 82 01 03 82 02 00 f0 26 'p' f1 ce 26 30 01 08 f9 82 02 0f f9"
                    " f8 05 00 'src/a.c' f0 27 '' f1 ce 27 00 07 02 00 e2 ce 27 82 02 00"
                    "  f8 05 00 'a.h' f0 28 '' f1 ce 28 00 07 03 00 e2 ce 28 82 02 04 f9 f9"
                    " f8 0a 00 'a' '' 00 'ZEP~corvex'"
                    "  f8 0b 00 '' 01 01 82 02 00 f9 10  f8 0b 00 '' 02 02 82 12 00 f9 08 f9"
                    " f8 0a 00 'out' '' 00 'ZEP~corvex'"
                    "  f8 0b 00 '' 01 01 82 02 10 f9 82 02 f0"
                    "  f8 0b 00 '' 02 02 82 10 00 f9 82 02 00"
                    "  f8 0b 00 '' 02 02 82 12 08 f9 82 1d f8 f9"));
}

TEST(ieee_writer, writes_each_kind_of_type) {
  // The f0 that ends most listings is the start of the next record and shows that nothing else
  // follows the type. Enumerators that count up from 0 are written without values, but a gap needs
  // the form that lists them. The upper bound of an array is written one higher, 9 as 0a and 10 as
  // 0b. A tag that nothing uses leaves its type block empty.
  const std::pair<std::string_view, std::string> cases[] = {
      {"v:GeA:0,B:1,;", "ce 21 45 04 'A' 'B' f0"},
      {"v:GeA:0,B:2,;", "ce 21 4e 'A' 00 'B' 02 f0"},
      {"v:Gar0;0;9;bs4;0;32;", "ce 21 5a 06 0a f0"},
      {"v:Gar0;1;10;bs4;0;32;", "ce 21 43 06 01 0b f0"},
      {"v:GBR1;8;", "ce 21 6e 02 0b f0"},
      {"v:GSbu1;0;8;", "ce 21 73 04 03 f0"},
      {"v:Gr1=bu2;0;16;;2;7;", "ce 21 52 02 07 00 02 f0"},
      {"v:GR3;16;", "ce 21 64 '' f0"},
      {"v:GfR1;4;", "ce 21 78 41 00 00 0a 88 ff ff ff ff ff ff ff ff 00 f0"},
      {"v:G#1=1,1,bs1;0;8;;", "ce 21 78 41 00 00 01 02 02 21 00 f0"},
      {"l:t7=s4n:*7,0,32;;", "ce 21 53 04 'n' 20 00 f0 22 'l' f2 82 01 01 ce 22 54 82 01 00"},
      {"t:T1=bs4;0;32;", "f8 01 00 'a' f9"},
  };
  for (const auto& [stab, listing] : cases)
    EXPECT_THAT(written(model_of_strings({stab})), HasSubstr(records(listing))) << stab;
  // Once a variable uses the tag, it does get a definition, as a struct of size 0.
  EXPECT_THAT(written(model_of_strings({"t:T1=bs4;0;32;", "v:G1"})),
              HasSubstr(records("f0 22 't' f2 82 01 00 ce 22 53 00")));
}

TEST(ieee_writer, reports_what_the_format_cannot_hold) {
  // Two length bytes reach up to 65535, so this name is one character too long. The table below
  // holds a view of the string, which therefore has to outlive it.
  const std::string long_name = std::string(65536, 'n') + ":G1=1";
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"v:Gbs3;0;24;", "IEEE unsupported integer type size 3\n"},
      {"v:GR1;10;", "IEEE unsupported float type size 10\n"},
      {"v:GR3;2;", "IEEE unsupported complex type size 2\n"},
      {long_name, "IEEE string length overflow: 65536\n"},
  };
  for (const auto& [stab, message] : cases) {
    const model_pointer model = model_of_strings({stab});
    EXPECT_EQ(messages_of([&] { EXPECT_FALSE(write_ieee_records(*model, test_module())); }),
              message);
  }
}

TEST(ieee_writer, puts_the_records_into_a_section_that_is_found_again) {
  const target_vector target({.name = "t", .flavour = object_flavour::ieee});
  const auto file = std::make_unique<object_file>("out.x", io_direction::none);
  file->target = &target;
  ASSERT_TRUE(oxl_make_writable(*file));
  debug_context empty;
  ASSERT_TRUE(write_ieee_debugging_info(*file, empty));
  // A model without content adds no section, which leaves the file free for the real write below.
  EXPECT_TRUE(file->sections.empty());

  const model_pointer model = model_of_strings({"v:GR1;4;"});
  ASSERT_TRUE(write_ieee_debugging_info(*file, *model));
  EXPECT_EQ(declarations_of(*read_debugging_info(*file, {}, when_absent::report)),
            "a:\ntypedef float float;\nfloat v /* 0x0 */;\n");
  // The first write has already made the section, so a second one into the same file fails when it
  // tries to make it.
  EXPECT_THAT(messages_of([&] { EXPECT_FALSE(write_ieee_debugging_info(*file, *model)); }),
              HasSubstr("out.x: oxl_make_section: "));
}

TEST(ieee_writer, bridges_small_gaps_between_a_units_ranges) {
  ieee_address_ranges ranges;
  // The ranges are added out of order. Between 0x1008 and 0x1f00 lie 0xef8 bytes, which are
  // bridged, giving one block at 0x1000 with size 0xf04. From 0x1f04 to 0x2f20 it is 0x101c bytes,
  // which starts a new block. Address 0x9000 is in neither section and is left out.
  for (const uint64_t low : {0x2f20, 0x1f00, 0x1004, 0x1000, 0x9000})
    ranges.add(low, low + 4);
  const ieee_module output = test_module();
  ieee_buffer out;
  ieee_section_blocks(output).write_unit(out, "a", ranges);
  EXPECT_THAT(text_of(out.bytes()), EndsWith(records("'ZEP~corvex'"
                                                     " f8 0b 00 '' 02 02 82 10 00 f9 82 0f 04"
                                                     " f8 0b 00 '' 02 02 82 2f 20 f9 04 f9")));
}

TEST(ieee_round_trip, keeps_classes_and_references) {
  // The overload _f has a function in this model and comes back with its full type. _other and g
  // have none, so they come back as returning void with unknown parameters, though their names,
  // visibility and static mark survive.
  const std::string text = after_round_trip(model_of({
      {N_LSYM, 0, 0, "int:t1=r1;-2147483648;2147483647;"},
      {N_LSYM, 0, 0, "B:T2=s4;~%2"},
      {N_LSYM, 0, 0,
       "D:T3=s12!1,000,2;n:1:_n;r:/1&1,32,32;"
       "f::#3,1,4=4;:_f;2B*2;3;#3,1,4;:_other;0A.;g::f1:g;2A?;;~%2;"},
      {N_GSYM, 0, 0x1000, "_n:G1"},
      {N_GSYM, 0, 0x1004, "alias:G&3"},
      {N_FUN, 0, 0x100, "_f:F&1"},
      {N_PSYM, 0, 8, "p:p&1"},
      {N_FUN, 0, 0x10, ""},
  }));
  EXPECT_THAT(text,
              HasSubstr("class D : private B /* id 1 */ { /* size 12 vtable class B /* id 1 */  "
                        "id 2 */\n"
                        " public:\n"
                        "  static int n; /* _n */\n"
                        " protected:\n"
                        "  int &r; /* bitpos 32 */\n"
                        " public:\n"
                        "  int &class D /* id 2 */::f (int &) const /* _f context class D "
                        "/* id 2 */ voffset 2 */;\n"
                        " private:\n"
                        "  void (f) (/* unknown */) /* _other  */;\n"
                        " public:\n"
                        "  static void (g) (/* unknown */) /* g */;\n"
                        "};\n"));
  EXPECT_THAT(text, HasSubstr("class D /* id 2 */ &alias /* 0x1004 */;\n"
                              "int &_f ()\n"
                              "{ /* 0x100 */\n"
                              "  int &p /* 0x8 */;\n"
                              "} /* 0x110 */\n"));
}

TEST(ieee_round_trip, units_share_equal_types_and_keep_clashing_ones_apart) {
  const auto unit = [](std::string_view file, std::string_view name, std::string_view tag) {
    return std::vector<stab_record>{{N_SO, 0, 0, file},
                                    {N_LSYM, 0, 0, name},
                                    {N_LSYM, 0, 0, tag},
                                    {N_GSYM, 0, 0, "x:G1"},
                                    {N_GSYM, 0, 0, "y:G2"}};
  };
  // Units "a" and "c" agree on both types, while "b" uses the same names for a double and a larger
  // struct. So "a" and "c" must both show struct id 1, and the differing definitions must appear
  // inside "b" alone.
  std::vector<stab_record> entries = unit("a.c", "t:t1=R1;4;", "s:T2=s1;");
  for (const auto& more :
       {unit("b.c", "t:t1=R1;8;", "s:T2=s2;"), unit("c.c", "t:t1=R1;4;", "s:T2=s1;")})
    entries.insert(entries.end(), more.begin(), more.end());
  EXPECT_THAT(after_round_trip(model_of(entries)), EndsWith("a:\n"
                                                            "float x /* 0x0 */;\n"
                                                            "struct s /* id 1 */ y /* 0x0 */;\n"
                                                            "b:\n"
                                                            "typedef double double;\n"
                                                            "typedef double t;\n"
                                                            "struct s { /* size 2 id 2 */\n"
                                                            "};\n"
                                                            "double x /* 0x0 */;\n"
                                                            "struct s /* id 2 */ y /* 0x0 */;\n"
                                                            "c:\n"
                                                            "float x /* 0x0 */;\n"
                                                            "struct s /* id 1 */ y /* 0x0 */;\n"));
}

TEST(ieee_round_trip, a_function_type_that_was_dropped_is_defined_at_its_next_use) {
  // Type 1, a function returning float, is first defined inside method "g" of class "A", and "p"
  // points to it later. The pointer must come back with the full type and not refer to a
  // definition that was never written.
  EXPECT_THAT(after_round_trip(model_of_strings({"A:Ts1g::1=fR1;4;:g;2A?;;", "p:G*1"})),
              HasSubstr("float (*p) (/* unknown */)"));
}

}  // namespace
}  // namespace marlkit::debuginfo
