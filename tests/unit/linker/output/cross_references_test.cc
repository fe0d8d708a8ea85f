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
  table.add_cref("g", &spare, absolute_section());
  table.handle_asneeded_cref(as_needed_action::not_needed);

  std::vector<const cref_entry*> entries = table.entries();
  ASSERT_EQ(entries.size(), 1U);
  ASSERT_EQ(entries[0]->references.size(), 2U);
  EXPECT_EQ(entries[0]->references[1].file, &needed);
  EXPECT_TRUE(entries[0]->references[1].defines);
}

}  // namespace
}  // namespace marlkit::vk
