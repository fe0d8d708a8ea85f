/*
 * Feeds stab strings into a model, writes the model out as stab entries plus a string table, and
 * checks the result as bytes, as rewritten strings or by reading it into a second model. The
 * writer hands out type numbers of its own, so expected strings often differ from the input in
 * number while meaning the same type. The helpers written, rewritten and after_round_trip carry
 * the model through these stages; the tests below them differ mainly in which stage they inspect.
 */
#include "support/format.h"
#include "tests/unit/tools/debuginfo/fixtures.h"
#include "tools/debuginfo/stabs/entry_walk.h"
#include "tools/debuginfo/stabs/writer.h"

namespace marlkit::debuginfo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Calling value() on a failed write throws, so a test that goes through here also requires the
// write to succeed. Tests of refused models call the writer directly.
stab_images written(debug_context& model) {
  return write_stabs_in_sections_debugging_info(model, "o", byte_order::big).value();
}

// The strings of the entries between the unit's name and the closing entry.
std::vector<std::string> rewritten(const std::vector<std::string_view>& strings) {
  const stab_images images = written(*model_of_strings(strings));
  const auto entries = read_stab_entries(byte_reader(images.entries, byte_order::big));
  std::vector<std::string> texts;
  // The first three entries are the header, the unit's name and the source file, and the last one
  // closes the unit. Writing the bound as at + 1 keeps the unsigned arithmetic from wrapping if
  // there are no entries.
  for (size_t at = 3; at + 1 < entries.size(); ++at)
    texts.emplace_back(string_at(images.strings, entries[at].name));
  return texts;
}

// The second context starts empty, so class ids in its declarations count from 1 again.
// finish_stab has to run before the declarations are printed, to complete what the reader still
// holds open.
std::string after_round_trip(debug_context& model) {
  const stab_images images = written(model);
  debug_context again;
  stab_reader reader(again, stab_source::sections, no_symbols);
  const auto entries = read_stab_entries(byte_reader(images.entries, byte_order::big));
  EXPECT_TRUE(read_section_stabs(reader, {"o", ".stab", entries, images.strings}));
  EXPECT_TRUE(reader.finish_stab());
  return declarations_of(again);
}

TEST(stabs_writer, an_empty_model_gives_three_entries) {
  debug_context model;
  const auto images = write_stabs_in_sections_debugging_info(model, "o", byte_order::little);
  EXPECT_EQ(images->entries, (byte_vector{0, 0, 0, 0, 0,   0, 0, 0, 3, 0, 0, 0,  //
                                          1, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0,  //
                                          0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(images->strings, (byte_vector{0, 'o', 0}));
}

TEST(stabs_writer, writes_a_function_byte_for_byte) {
  const stab_images images = written(*model_of({{N_FUN, 0, 0x100, "f:F1=1"},
                                                {N_RSYM, 0, 3, "p:P*1"},
                                                {N_SLINE, 258, 2, ""},
                                                {N_LSYM, 0, 8, "v:1"},
                                                {N_LBRAC, 0, 4, ""},
                                                {N_RBRAC, 0, 6, ""},
                                                {N_FUN, 0, 9, ""}}));
  using std::string_view_literals::operator""sv;
  // The view literal keeps the embedded zero bytes, where a plain C string would stop at the
  // first. The pointer had no number in the input and gets 2 here, while "v" just refers back to
  // 1.
  EXPECT_EQ(as_text(images.strings), "\0o\0a.c\0f:F1=1\0p:P2=*1\0v:1\0"sv);
  EXPECT_EQ(images.entries, (byte_vector{0, 0, 0, 0,  0,   0, 0, 0, 0, 0, 0, 26,  //
                                         0, 0, 0, 1,  100, 0, 0, 0, 0, 0, 1, 0,   //
                                         0, 0, 0, 3,  132, 0, 0, 0, 0, 0, 0, 0,   //
                                         0, 0, 0, 7,  36,  0, 0, 0, 0, 0, 1, 0,   //
                                         0, 0, 0, 14, 64,  0, 0, 0, 0, 0, 0, 3,   //
                                         0, 0, 0, 0,  68,  0, 1, 2, 0, 0, 0, 2,   //
                                         0, 0, 0, 22, 128, 0, 0, 0, 0, 0, 0, 8,   //
                                         0, 0, 0, 0,  192, 0, 0, 0, 0, 0, 0, 4,   //
                                         0, 0, 0, 0,  224, 0, 0, 0, 0, 0, 0, 6,   //
                                         0, 0, 0, 0,  100, 0, 0, 0, 0, 0, 1, 9}));
}

TEST(stabs_writer, numbers_a_type_once) {
  // An integer is written as a range over its own number: three unsigned bytes end at 2^24 - 1 =
  // 16777215. The second pointer to type 1 reuses number 2. The four-byte float is a range over a
  // 32-bit integer, which takes 4 first and leaves 5 for the float, whereas the eight-byte float
  // ranges over itself. The "V" type is written without a number.
  EXPECT_THAT(rewritten({"a:G1=bu3;0;24;", "b:G*1", "c:S*1", "d:Gbs8;0;64;", "e:GR1;4;", "g:GR1;4;",
                         "h:2=k1", "i:G3=@S;ar1;0;3;1", "j:V@1,1", "k:GR3;8;"}),
              ElementsAre("a:G1=r1;0;16777215;", "b:G2=*1", "c:S2",
                          "d:G3=r3;-9223372036854775808;9223372036854775807;",
                          "e:G5=r4=r4;-2147483648;2147483647;;4;0;", "g:G5", "h:6=k1",
                          "i:G7=@S;ar1;0;3;1", "j:V@1,1", "k:G8=r8;8;0;"));
}

TEST(stabs_writer, writes_a_class) {
  // The class takes number 3 before its members are written, so the pointer in "m" becomes 4 and
  // the type of method "g" becomes 5. The size 0 given for "m" is replaced by that of its pointer
  // type, 32 bits.
  EXPECT_THAT(
      rewritten({"v:t1=1", "B:T2=s4;~%2",
                 "D:T3=s8!1,110,2;m:/0*1,32,0;s:1:ps;f::#3,1,1;:pf;1B*2;2;;g::f1:g;2A?;;~%2;"}),
      ElementsAre("v:t1=1", "B:T2=s4;~%2",
                  "D:T3=s8!1,110,2;m:/04=*1,32,32;s:1:ps;f::#3,1,1;:pf;1B*2;2;;"
                  "g::5=f1:g;2A?;;~%2;"));
}

TEST(stabs_writer, a_typedef_that_mentions_itself_gets_the_empty_type) {
  // Inside the structure the name has no finished type to refer to, so the pointer, number 3,
  // leads to number 2, which is defined as itself.
  EXPECT_THAT(rewritten({"l:t7=s4n:*7,0,32;;"}), ElementsAre("l:t1=s4n:3=*2=2,0,32;;"));
}

TEST(stabs_writer, reports_sizes_that_it_cannot_write) {
  EXPECT_THAT(messages_of([] {
                EXPECT_FALSE(write_stabs_in_sections_debugging_info(
                    *model_of_strings({"a:Gbs9;0;72;"}), "o", byte_order::big));
              }),
              HasSubstr(": stab_int_type: bad size 9\n"));
  // Field "n" has size 0 and a type with no size to put in its place. That is a warning and not a
  // failure: rewritten still gets its images.
  EXPECT_THAT(messages_of([] { rewritten({"s:Ts4n:1=1,8,0;;"}); }),
              HasSubstr(": o: warning: unknown size for field `n' in struct\n"));
}

TEST(stabs_writer, what_it_writes_reads_back) {
  const model_pointer model =
      model_of_strings({"int:t1=r1;-2147483648;2147483647;", "e:T2=eA:0,B:5,;", "x:G2",
                        "p:G*xuopaque:", "half:c=r0.5", "two:c=e2,5", "B:T3=s4;~%3",
                        "D:T4=s8!1,020,3;bits:/11,32,3;;~%3;", "row:Gar1;0;9;4"});
  // The name given to the writer becomes the unit, and a.c becomes a file inside it. In
  // "bits:/11,32,3" the first 1 means protected and the second is the type, followed by position
  // 32 and size 3. The upper bound 9 of "row" makes ten elements. "opaque" is just a
  // cross-reference, so it is printed as an empty union at the end.
  EXPECT_EQ(after_round_trip(*model),
            "o:\n"
            " a.c:\n"
            "typedef int32 int;\n"
            "enum e { A, B = 5 };\n"
            "enum e x /* 0x0 */;\n"
            "union opaque /* id 1 */ *p /* 0x0 */;\n"
            "const double half = 0.5;\n"
            "const enum e two = 5;\n"
            "class B { /* size 4 vtable self  id 2 */\n"
            "};\n"
            "class D : public B /* id 2 */ { /* size 8 vtable class B /* id 2 */  id 3 */\n"
            " protected:\n"
            "  int bits; /* bitsize 3, bitpos 32 */\n"
            "};\n"
            "class D /* id 3 */ row[10] /* 0x0 */;\n"
            "union opaque { /* id 1 */\n"
            "};\n");
}

}  // namespace
}  // namespace marlkit::debuginfo
