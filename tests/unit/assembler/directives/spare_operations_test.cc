// The operations that are there for back ends, and that no RX directive reaches.
#include <gtest/gtest.h>

#include "assembler/config/rx/rx_target.h"
#include "assembler/directives/core_directives.h"
#include "objfile/targets/registry.h"
#include "tests/unit/scratch_directory.h"

namespace marlkit::qs {
namespace {

// The initializer of output_ calls this, so chosen_ must be built first. The expectations do not
// stop at a failure, since gtest's fatal assertions need a function that returns void.
unique_object_file make_output(const options& chosen) {
  oxl_init();
  unique_object_file output = oxl_openw(chosen.out_file_name, chosen.target_name());
  EXPECT_TRUE(oxl_set_format(*output, object_format::object));
  EXPECT_TRUE(oxl_set_arch_mach(*output, architecture::rx, default_machine));
  return output;
}

// Members are built in the order of their declaration, and later ones hold or use earlier ones:
// symbols_ needs output_ and here_, sections_ needs symbols_, and core_ is given nearly all of
// them. Keep that order when adding one.
class spare_operations : public testing::Test {
 protected:
  spare_operations() { here_.bss_section = &sections_.subseg_new("B_1"); }

  scratch_directory scratch_;
  options chosen_{.listing = list_assembly};
  source_tracker tracker_;
  diagnostics diag_{chosen_, tracker_};
  dependency_list dependencies_{chosen_};
  line_cursor cursor_{diag_, tracker_};
  input_stack input_{chosen_, diag_, tracker_, cursor_};
  unique_object_file output_ = make_output(chosen_);
  current_location here_;
  symbol_table symbols_{*output_, here_, chosen_, diag_};
  section_table sections_{*output_, here_, symbols_, chosen_, diag_};
  fixup_table fixups_{sections_, symbols_, diag_};
  expression_parser parser_{cursor_, symbols_, here_, diag_};
  rx_target target_{*output_, symbols_, sections_, fixups_, chosen_, diag_};
  eh_frame_optimizer call_frames_{sections_, symbols_, chosen_, diag_};
  listing_record listing_{chosen_, tracker_, cursor_, sections_};
  statement_state statement_;
  directive_table table_;
  core_directives core_{{chosen_, diag_, tracker_, dependencies_, cursor_, input_, *output_, here_,
                         symbols_, sections_, fixups_, parser_, listing_, statement_},
                        table_,
                        target_,
                        call_frames_};
};

// Each call reads one of the three lines. The 4 of `a` is in bytes, so the section's power becomes
// 2, as 4 is 2 to the power 2; the 4 of `b` is the power itself, 16 bytes. `c` gives no alignment,
// which yields null and the one error.
TEST_F(spare_operations, a_local_common_can_demand_its_alignment_in_either_unit) {
  input_.insert_line("a,1,4\nb,1,4\nc,1\n");
  EXPECT_NE(core_.commons.s_lcomm(alignment_unit::bytes), nullptr);
  EXPECT_EQ(here_.bss_section->alignment_power, 2U);
  EXPECT_NE(core_.commons.s_lcomm(alignment_unit::power), nullptr);
  EXPECT_EQ(here_.bss_section->alignment_power, 4U);
  EXPECT_EQ(core_.commons.s_lcomm(alignment_unit::power), nullptr);
  EXPECT_EQ(diag_.had_errors(), 1U);
}

TEST_F(spare_operations, several_expansions_can_be_left_at_once) {
  for (const char* text : {"a\n", "b\n", "c\n"})
    input_.include_expansion(text);
  // The three texts nest, with c innermost. An argument of 1 leaves one expansion more than the
  // innermost, so c and b go and reading resumes in a.
  core_.macros.end_repeat(1);
  EXPECT_EQ(cursor_.rest(), "a\n");
}

TEST_F(spare_operations, bytes_can_be_handed_to_the_previous_listing_line) {
  listing_.listing_newline("first");
  listing_.listing_newline("second");
  const frag& filled = *here_.frag_now;
  sections_.frag_append_1_char(1);
  listing_.listing_prev_line();
  EXPECT_EQ(filled.listing_line, 1U);
  EXPECT_EQ(here_.frag_now->listing_line, 2U);
}

}  // namespace
}  // namespace marlkit::qs
