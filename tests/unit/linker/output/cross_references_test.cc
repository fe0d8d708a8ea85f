/*
 * Checks that the cross-reference table drops what a library added while it was on trial.
 * References added after try_library are kept when the verdict is needed and taken back when it is
 * not_needed, while those from before the trial remain.
 */
#include "linker/output/cross_references.h"

#include <gtest/gtest.h>

namespace marlkit::vk {
namespace {

TEST(cref_table, forgets_a_library_that_turns_out_not_to_be_needed) {
  linker_options options;
  diagnostics messages("vk", options);
  cref_table table(options.link_info, messages);
  object_file program("a.o", io_direction::read);
  object_file needed("needed.so", io_direction::read);
  object_file spare("spare.so", io_direction::read);
  table.add_cref("f", &program, undefined_section());

  table.handle_asneeded_cref(as_needed_action::try_library);
  table.add_cref("f", &needed, absolute_section());
  table.handle_asneeded_cref(as_needed_action::needed);

  table.handle_asneeded_cref(as_needed_action::try_library);
  table.add_cref("f", &spare, absolute_section());
  // Only the spare library mentions "g", so its whole entry has to go, not just one reference.
  table.add_cref("g", &spare, absolute_section());
  table.handle_asneeded_cref(as_needed_action::not_needed);

  std::vector<const cref_entry*> entries = table.entries();
  ASSERT_EQ(entries.size(), 1U);
  std::vector<symbol_reference> newest_first;
  for (const symbol_reference& reference : table.references_of(*entries[0]))
    newest_first.push_back(reference);
  ASSERT_EQ(newest_first.size(), 2U);
  // The absolute section counts as a definition, the undefined one does not.
  EXPECT_EQ(newest_first[0].file, &needed);
  EXPECT_TRUE(newest_first[0].defines);
  EXPECT_EQ(newest_first[1].file, &program);
  EXPECT_FALSE(newest_first[1].defines);
}

}  // namespace
}  // namespace marlkit::vk
