/*
 * Runs small texts through the scrubber, the line cursor and the input stack, and compares both
 * the text that comes out and the messages reported on the way. The fixture observes its own
 * diagnostics, so the reports gather in one vector in the order they are made. A test that goes
 * through several cases must empty that vector between them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembler/input/input_stack.h"
#include "assembler/input/scrubber.h"

namespace marlkit::qs {
namespace {

using testing::ElementsAre;

class input : public testing::Test, private message_observer {
 protected:
  // Set in the body, when messages_ already exists to receive reports. The private base is
  // accessible here, inside the class.
  input() { diag_.set_observer(this); }

  options options_;
  source_tracker tracker_;
  diagnostics diag_{options_, tracker_};
  line_cursor cursor_{diag_, tracker_};
  std::vector<std::string> messages_;

 private:
  void message_reported(severity, std::string_view text) override { messages_.emplace_back(text); }
};

// Hands out one character at a time, so that every token is cut at every possible place. Once the
// text is used up, the piece is empty. The text is borrowed and must outlive the source.
class trickle final : public text_source {
 public:
  explicit trickle(std::string_view text) : rest_(text) {}

  std::string_view next_piece() override {
    std::string_view piece = rest_.substr(0, 1);
    rest_.remove_prefix(piece.size());
    return piece;
  }

 private:
  std::string_view rest_;
};

struct scrubbing {
  std::string_view raw;
  std::string_view scrubbed;
  std::vector<std::string> warnings = {};
};

TEST_F(input, scrubbing_does_not_depend_on_where_input_and_output_are_cut) {
  // Newlines inside a comment or a string are given back after the statement, so the count of
  // lines stays the same: `add a` has two in and two out. Character quotes become numbers, and the
  // blank between two of them goes, so 'A 'B' turns into 65 and 66, written 6566.
  const scrubbing cases[] = {
      {"  mov.l   #1 , r2   ; set\n", " mov.l #1,r2\n"},
      {"lab  :  nop\n", "lab:nop\n"},
      {"x: .byte  1 2, 'A 'B', a \\b \"c\"\n", "x:.byte 1 2,6566,a \\b \"c\"\n"},
      {"# 12 \"x.c\" 1 3\n  # 12\n# 1 x\n", "\t.linefile 12 \"x.c\"1 3\n \n\t.linefile 1\n"},
      {"add a /* two\nlines **/ b / c ! nop\n", "add a b/c! nop\n\n"},
      {"s \"a\\\nb\" ; c\n\n", "s \"a\\nb\"\n\n\n"},
      {"s \"a", "s \"a\"\n", {"end of file in string; '\"' inserted"}},
      {"a ; b", "a\n", {"end of file in comment; newline inserted"}},
      {"a  ", "a\n", {"end of file not at end of a line; newline inserted"}},
      {"/* a", "", {"end of file in multiline comment"}},
      {"'", "0", {"end of file after a one-character quote; \\0 inserted"}},
      {"'\\", "92", {"end of file in escape character"}},
  };
  for (const scrubbing& row : cases) {
    SCOPED_TRACE(row.raw);
    messages_.clear();
    trickle source(row.raw);
    scrubber machine(source, diag_);
    std::string piecemeal;
    while (machine.do_scrub_chars(piecemeal, 1) != 0) {
    }
    EXPECT_EQ(piecemeal, row.scrubbed);
    // Compared before the second pass, which reports to the same observer and would add to the
    // list.
    EXPECT_EQ(messages_, row.warnings);

    std::string whole;
    scrub_and_add(whole, row.raw, diag_);
    EXPECT_EQ(whole, row.scrubbed);
  }
}

TEST_F(input, a_separator_inside_quotes_does_not_end_a_statement) {
  substitute_text reading(cursor_, "a \"\\\"!\" '!' ! b\n");
  // Offset 9 is the separator between the single quotes, which protect nothing by default. With
  // MRI quoting they do, and the end is the bare separator at 12. In both modes the escaped quote
  // at offset 4 does not close the string.
  EXPECT_EQ(cursor_.find_end_of_line() - cursor_.position(), 9);
  EXPECT_EQ(cursor_.find_end_of_line(quoting::mri) - cursor_.position(), 12);

  substitute_text unfinished(cursor_, "a \"!\\\n");
  EXPECT_EQ(*cursor_.find_end_of_line(), '\n');
  EXPECT_THAT(messages_, ElementsAre("missing closing `\"'", "stray `\\'"));
}

TEST_F(input, an_inserted_line_is_read_before_the_text_that_it_interrupts) {
  input_stack stack(options_, diag_, tracker_, cursor_);
  stack.include_expansion("a ! b\n");
  std::string read;
  // get_line appends the statement and returns the character that ended it, here the separator
  // after `a`. The insertion therefore comes in the middle of the expansion, and ` b` is read only
  // after `c`. A zero ends the loop below.
  read += stack.get_line(read);
  stack.insert_line("c ; d\n");
  while (char end = stack.get_line(read))
    read += end;
  EXPECT_EQ(read, "a!c\n b\n");
  EXPECT_EQ(stack.macro_nest(), 0);
}

TEST_F(input, range_reports_take_the_form_that_suits_their_numbers) {
  diag_.value_out_of_range(severity::error, "a", 5, 0, 3);
  diag_.value_out_of_range(severity::warning, "b", 1024, 0, 255);
  // 6 lies between 0 and 24, so the complaint is about the step instead: 8 is the largest power of
  // two that divides 24.
  diag_.value_out_of_range(severity::warning, "c", 6, 0, 24);
  EXPECT_THAT(messages_, ElementsAre("a out of range (5 is not between 0 and 3)",
                                     "b out of range (0x0000000000000400 is not between "
                                     "0x0000000000000000 and 0x00000000000000ff)",
                                     "c out of domain (6 is not a multiple of 8)"));
  EXPECT_EQ(diag_.had_errors(), 1U);
  EXPECT_EQ(diag_.had_warnings(), 2U);
}

}  // namespace
}  // namespace marlkit::qs
