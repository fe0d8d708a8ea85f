// No registered target is of a machine whose registers have names, so no program shows them.
#include "tools/dwarf/register_names.h"

#include <gtest/gtest.h>

#include "objfile/elf/constants.h"

namespace marlkit::dwarf_dump {
namespace {

TEST(register_names, follow_the_last_machine_that_has_any) {
  register_names registers;
  EXPECT_EQ(registers.regname(4), "r4");
  EXPECT_TRUE(registers.is_plausible(51));

  registers.init_dwarf_regnames(3);
  registers.init_dwarf_regnames(EM_RX);
  EXPECT_EQ(registers.regname(4), "r4 (esp)");
  EXPECT_EQ(registers.short_regname(49), "ldtr");
  EXPECT_EQ(registers.regname(10), "r10");
  EXPECT_FALSE(registers.is_plausible(51));

  registers.init_dwarf_regnames(62);
  EXPECT_EQ(registers.short_regname(66), "fsw");
}

}  // namespace
}  // namespace marlkit::dwarf_dump
