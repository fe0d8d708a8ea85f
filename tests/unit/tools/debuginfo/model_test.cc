/*
 * Builds debug models, either by direct calls on a debug_context or by parsing stab strings
 * through model_of_strings, and checks what lookups, comparisons, hashes and printed declarations
 * make of them. A context is stateful: set_filename opens a compilation unit, start_source selects
 * a file within it, and functions and blocks nest inside that, so the order of calls in a test is
 * part of what it checks. A refused call shows as a false or null result, often along with a
 * message that messages_of collects.
 */
#include "tests/unit/tools/debuginfo/fixtures.h"
#include "tools/debuginfo/stabs/entry_walk.h"
#include "tools/debuginfo/type_comparer.h"
#include "tools/debuginfo/type_hasher.h"

namespace marlkit::debuginfo {
namespace {

using testing::HasSubstr;

TEST(model, operations_out_of_place_are_refused) {
  debug_context model;
  debug_type type = model.make_void_type();
  EXPECT_EQ(messages_of([&] {
              EXPECT_FALSE(model.start_source("a.h"));
              EXPECT_FALSE(model.record_function("f", type, DEBUG_LINK_GLOBAL, 0));
              EXPECT_FALSE(model.record_int_const("k", 1));
              EXPECT_FALSE(model.find_named_type("t"));
              model.set_filename("a.c");
              // A variable without a name is refused silently: nine calls in this test fail, but
              // the expected text has eight lines.
              EXPECT_FALSE(model.record_variable(std::nullopt, type, DEBUG_VAR_GLOBAL, 0));
              EXPECT_TRUE(model.record_function("f", type, DEBUG_LINK_GLOBAL, 0));
              // The function has an outermost block of its own, which end_block may not close. The
              // block started at 2 is still open afterwards, so end_function is refused too.
              EXPECT_FALSE(model.end_block(4));
              EXPECT_TRUE(model.start_block(2));
              EXPECT_FALSE(model.end_function(4));
              EXPECT_FALSE(model.tag_type("b", model.tag_type("a", type)));
              EXPECT_FALSE(model.make_undefined_tagged_type("c", DEBUG_KIND_INT));
            }),
            "debug_start_source: no debug_set_filename call\n"
            "debug_record_function: no debug_set_filename call\n"
            "debug_add_to_current_namespace: no current file\n"
            "debug_find_named_type: no current compilation unit\n"
            "debug_end_block: attempt to close top level block\n"
            "debug_end_function: some blocks were not closed\n"
            "debug_tag_type: extra tag attempted\n"
            "debug_make_undefined_type: unsupported kind\n");
}

TEST(model, the_first_name_in_file_order_wins) {
  debug_context model;
  model.set_filename("a.c");
  ASSERT_TRUE(model.start_source("a.h"));
  model.name_type("t", model.make_void_type());
  model.tag_type("s", model.make_void_type());
  // Naming a.c again returns to the unit's main file. It precedes a.h in file order, so its "t"
  // wins although the one in a.h was recorded earlier; the second "t" in a.c comes too late.
  ASSERT_TRUE(model.start_source("a.c"));
  debug_type name = model.name_type("t", model.make_void_type());
  debug_type tag = model.tag_type("s", model.make_void_type());
  model.name_type("t", model.make_void_type());
  EXPECT_EQ(model.find_named_type("t"), name);

  model.set_filename("b.c");
  model.tag_type("s", model.make_void_type());
  // Typedef names are sought in the current unit, and b.c has no "t". Tags are sought across
  // units, so the "s" of a.c is found ahead of the one just made in b.c.
  EXPECT_EQ(model.find_named_type("t"), nullptr);
  EXPECT_EQ(model.find_tagged_type("s"), tag);
}

TEST(model, a_circle_of_slots_or_names_gives_neutral_answers) {
  debug_context model;
  model.set_filename("a.c");
  debug_type_slot& slot = model.make_slot();
  // The pointer refers to the slot and the slot holds the pointer, so following either never ends.
  // Even a comparison of the circle with itself must stop, and it answers false.
  debug_type circle = slot.type = model.make_indirect_type(slot);
  EXPECT_EQ(debug_get_type_name(circle), std::nullopt);
  EXPECT_EQ(debug_get_type_size(circle), 0u);
  EXPECT_FALSE(type_comparer(0).samep(circle, circle));

  // Now the loop runs through a typedef as well: the name leads to the pointer, the pointer to the
  // slot, and the slot back to the name.
  slot.type = model.name_type("loop", circle);
  EXPECT_FALSE(type_comparer(0).samep(slot.type, model.tag_type("s", model.make_void_type())));
  EXPECT_EQ(messages_of([&] { EXPECT_EQ(debug_get_fields(slot.type), nullptr); }),
            "debug_get_real_type: circular debug information for loop\n");
}

TEST(model, types_compare_by_structure) {
  const struct {
    std::string_view first, second;
    bool same;
  } cases[] = {
      {"r-1;1;5;", "r-1;1;5;", true},
      {"r-1;1;5;", "r-1;1;6;", false},
      {"bs4;0;32;", "bu4;0;32;", false},
      {"ar-1;0;3;-2", "ar-3;0;3;-2", true},
      {"ar-1;0;3;-2", "ar-1;0;3;-3", false},
      {"eA:0,;", "eA:1,;", false},
      {"s4a:-1,0,32;;", "s4a:-4,0,32;;", true},  // fields are compared without their typedef names
      {"s4a:-1,0,32;;", "u4a:-1,0,32;;", false},
      {"s4a:-1,0,32;;", "s4a:/0-1,0,32;;", false},
      {"3=1=s4n:*1,0,32;;", "4=2=s4n:*2,0,32;;", true},
      {"s4n:*7,0,32;;", "s4n:*8,0,32;;", false},
      {"s1f::#-1,-1,-11;:x;2A.;;", "s1f::#-1,-1,-11;:x;2A.;;", true},
      {"s1f::#-1,-1,-11;:x;2A.;;", "s1f::#-1,-1,-2,-11;:x;2A.;;", false},
      {"s4!1,020,-1;;", "s4!1,120,-1;;", false},
  };
  // The typedefs "a" and "b" are stripped first, so the comparison sees the bare types. In the
  // table, the index type of an array does not count (-1 against -3) but its element type does (-2
  // against -3). Structures that point to themselves match even under different type numbers,
  // while pointers to the undefined numbers 7 and 8 do not.
  for (const auto& [first, second, same] : cases) {
    const std::string a = "a:t" + std::string(first);
    const std::string b = "b:t" + std::string(second);
    const model_pointer model = model_of_strings({a, b});
    debug_type one = debug_get_real_type(model->find_named_type("a"));
    debug_type other = debug_get_real_type(model->find_named_type("b"));
    EXPECT_EQ(type_comparer(0).samep(one, other), same) << first << " and " << second;
    // Equal types must have equal hashes; unequal ones may collide, so they are not checked.
    EXPECT_TRUE(!same || type_hasher().hash(one) == type_hasher().hash(other)) << first;
  }
}

// A number far past those defined so far is kept apart until the numbers below it are defined.
TEST(model, a_type_number_means_one_type_however_far_it_lies_ahead) {
  std::vector<std::string> texts = {"far:t3000=r-1;0;9;"};
  for (int number = 1; number < 3000; ++number)
    texts.push_back("n" + std::to_string(number) + ":t" + std::to_string(number) + "=r-1;0;1;");
  texts.push_back("again:t3001=3000");
  const model_pointer model = model_of_strings({texts.begin(), texts.end()});
  debug_type far = debug_get_real_type(model->find_named_type("far"));
  // Without this check two failed lookups would both be null and compare as equal.
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(debug_get_real_type(model->find_named_type("again")), far);
}

TEST(model, a_typedef_name_is_the_same_as_the_tag_that_it_names) {
  // Field p leads to the tagged type directly in x, through number 1, and by way of the typedef
  // "t" in y, through number 2. The two anonymous structures agree otherwise.
  const model_pointer model =
      model_of_strings({"s:T1=s1;", "t:t2=1", "x:Gs4p:*1,0,32;;", "y:Gs4p:*2,0,32;;"});
  EXPECT_THAT(declarations_of(*model), HasSubstr("struct %anon2 { /* size 4 */\n  t *p;"));
}

TEST(model, a_second_pass_hands_out_new_class_ids) {
  const model_pointer model = model_of_strings({"s:T1=s4n:*1,0,32;;"});
  EXPECT_THAT(declarations_of(*model), HasSubstr("struct s /* id 1 */ *n;"));
  // This depends on the call above having used up id 1. The definition and the pointer inside it
  // must both show the new id.
  EXPECT_EQ(declarations_of(*model),
            "a.c:\n"
            "struct s { /* size 4 id 2 */\n"
            "  struct s /* id 2 */ *n; /* bitsize 32, bitpos 0 */\n"
            "};\n");
}

TEST(stabs_in_symbols, blocks_count_from_the_source_file_and_lines_are_absolute) {
  // The flag tells whether a symbol is a stab. "ignored:G1" is skipped for that reason, but the
  // name "f:\" ends in a backslash, so the next symbol's "F-11" is joined to it in spite of its
  // flag.
  const stab_symbol symbols[] = {
      {true, {N_SO, 0, 0x100, "a.c"}},   {false, {0, 0, 0, "ignored:G1"}},
      {true, {N_FUN, 0, 0x110, "f:\\"}}, {false, {0, 0, 0, "F-11"}},
      {true, {N_SLINE, 7, 0x114, ""}},   {true, {N_LSYM, 0, 4, "v:-1"}},
      {true, {N_LBRAC, 0, 0x18, ""}},    {true, {N_RBRAC, 0, 0x1c, ""}},
      {true, {N_FUN, 0, 0x120, ""}},
  };
  debug_context model;
  stab_reader reader(model, stab_source::symbol_table, no_symbols);
  ASSERT_TRUE(read_symbol_stabs(reader, symbols) && reader.finish_stab());
  // Block offsets are added to the 0x100 of the source file: 0x18 gives 0x118 and 0x1c gives
  // 0x11c. The line keeps its 0x114 unchanged. The variable is recorded before N_LBRAC and still
  // belongs to the block that this opens.
  EXPECT_THAT(declarations_of(model), HasSubstr("void f ()\n"
                                                "{ /* 0x110 */\n"
                                                "  /* file a.c line 7 addr 0x114 */\n"
                                                "  { /* 0x118 */\n"
                                                "    int32 v /* 0x4 */;\n"
                                                "  } /* 0x11c */\n"
                                                "} /* 0x120 */\n"));
}

}  // namespace
}  // namespace marlkit::debuginfo
