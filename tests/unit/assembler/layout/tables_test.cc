// The operations on symbols, expressions and fixups that no source text reaches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "assembler/expr/expression_parser.h"
#include "assembler/layout/debug_dump.h"
#include "assembler/layout/fixup_table.h"
#include "tests/unit/library_fixture.h"

namespace marlkit::qs {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

class tables : public library_fixture {
 protected:
  // Opens a section for the tests to fill: the label in the dump test is shown as defined in P.
  tables() { sections.subseg_new("P"); }

  // The text replaces what the shared cursor reads only while `input` lives, so the parse must
  // finish within this scope.
  expression parse(std::string_view text) {
    const substitute_text input(cursor, text);
    expression value;
    parser.expr(value);
    return value;
  }

  // Returns what the action writes to stderr, whether diagnostics or a dump. gtest allows one
  // capture at a time, so calls must not nest.
  template <typename Action>
  static std::string errors_of(Action act) {
    testing::internal::CaptureStderr();
    act();
    return testing::internal::GetCapturedStderr();
  }

  options chosen;
  source_tracker tracker;
  diagnostics diag{chosen, tracker};
  line_cursor cursor{diag, tracker};
  unique_object_file output = new_object("a.o");
  current_location here;
  symbol_table symbols{*output, here, chosen, diag};
  section_table sections{*output, here, symbols, chosen, diag};
  fixup_table fixups{sections, symbols, diag};
  expression_parser parser{cursor, symbols, here, diag};
};

TEST_F(tables, a_replacing_clone_takes_its_place_on_the_chain) {
  asm_symbol& first = symbols.find_or_make("first");
  asm_symbol& last = symbols.find_or_make("last");
  asm_symbol& copy = symbols.clone_and_replace(first);
  EXPECT_EQ(symbols.first(), &copy);
  EXPECT_EQ(copy.next, &last);
  EXPECT_EQ(symbols.find("first"), &copy);
  EXPECT_TRUE(symbols.chain_is_consistent());

  // The clone has taken the place of `first`, so a link back to `first` contradicts the chain, and
  // the check must notice it even though the forward links are intact.
  last.previous = &first;
  EXPECT_FALSE(symbols.chain_is_consistent());
}

TEST_F(tables, symbols_stand_for_a_number_and_for_the_location) {
  // Three bytes in the empty section move the location to 3, the value that the symbol for the dot
  // must give.
  sections.frag_more(3);
  EXPECT_EQ(symbols.get_value(parser.expr_build_dot()), 3u);
  asm_symbol& number = parser.expr_build_uconstant(7);
  EXPECT_TRUE(number.is_absolute());
  EXPECT_EQ(symbols.get_value(number), 7u);
}

// An undefined symbol may still turn out to be thread-local and is marked without complaint. A
// label defined in an ordinary section is refused, and the function flag, set afterwards on the
// same label, only changes the wording.
TEST_F(tables, only_thread_local_storage_may_be_accessed_as_such) {
  asm_symbol& external = symbols.find_or_make("external");
  EXPECT_EQ(errors_of([&] { symbols.set_thread_local(external); }), "");
  EXPECT_TRUE(external.has_flag(SYMBOL_THREAD_LOCAL));

  asm_symbol& label = symbols.colon("label");
  EXPECT_THAT(errors_of([&] { symbols.set_thread_local(label); }),
              HasSubstr("Accessing `label' as thread-local object"));
  label.lib_symbol->flags |= SYMBOL_FUNCTION;
  EXPECT_THAT(errors_of([&] { symbols.set_thread_local(label); }),
              HasSubstr("Accessing function `label'"));
}

TEST_F(tables, a_fixup_put_at_the_start_of_an_empty_list_is_also_its_end) {
  const fixup_field field{.fragment = *here.frag_now};
  fixup& second = fixups.fix_at_start(field, nullptr, 0);
  // Appending relies on the list's end, which the insertion into the empty list must have set.
  // Otherwise `third` would not follow `second`. The last insertion then checks that a list with
  // members keeps them behind the new head.
  fixup& third = fixups.fix_new(field, nullptr, 0);
  fixup& first = fixups.fix_at_start(field, nullptr, 0);
  EXPECT_EQ(sections.current_fixups().first, &first);
  EXPECT_EQ(first.next, &second);
  EXPECT_EQ(second.next, &third);
}

TEST_F(tables, dumps_show_the_tree) {
  symbols.colon("a");
  // The parts of the expression appear in turn: `a`, defined at offset 0 of P, then `b`,
  // undefined, then the added number in hexadecimal, so that 16 is printed as 10.
  const expression value = parse("a-b+16");
  EXPECT_THAT(errors_of([&] { print_expr(stderr, symbols, value); }),
              MatchesRegex("expr \\w+ subtract\n"
                           "    <sym \\w+ a frag \\w+ used defined P\n"
                           "        <expr \\w+ constant 0>>\n"
                           "    <sym \\w+ b used \\*UND\\*>\n"
                           "10\n"));

  // With only a subtracted symbol, the dump of the fixup shows `b` behind a minus sign.
  const fixup& fix = fixups.fix_new_exp(
      {.fragment = *here.frag_now, .size = 2, .code = OXL_RELOC_16, .pcrel = true}, parse("-b"));
  EXPECT_THAT(errors_of([&] { print_fixup(stderr, symbols, tracker, fix); }),
              MatchesRegex("fix .* pcrel\n    size=2 .*OXL_RELOC_16 \\(5\\)\n    -<sym \\w+ b .*"));
}

TEST_F(tables, the_dump_of_a_loop_ends) {
  asm_symbol& looped = symbols.find_or_make("looped");
  // The symbol's value names the symbol itself, so following it has no natural end. Each symbol or
  // expression in a dump opens with `<`, and the count of 8 pins the depth at which printing
  // stops.
  symbols.set_value_expression(looped, expression::symbol(looped));
  const std::string dump = errors_of([&] { print_symbol_value(stderr, symbols, looped); });
  EXPECT_EQ(std::ranges::count(dump, '<'), 8);
}

}  // namespace
}  // namespace marlkit::qs
