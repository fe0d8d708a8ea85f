/*
 * Checks how string offsets, which count from the start of a unit, are turned into offsets in the
 * whole string table.
 */
#include "objfile/core/stab_entry.h"

#include <gtest/gtest.h>

namespace marlkit {
namespace {

stab_entry header(uint32_t strings_size) {
  return {.type = N_UNDF, .value = strings_size};
}

TEST(stab_unit_strings, each_unit_starts_after_the_strings_of_the_one_before) {
  const stab_entry entry{.name = 3, .type = N_SO};
  stab_unit_strings<> units;
  EXPECT_EQ(units.offset_of(entry), 3);
  units.enter_unit(header(10));
  EXPECT_EQ(units.offset_of(entry), 3);
  units.enter_unit(header(0xffff'fff8));
  EXPECT_EQ(units.offset_of(entry), 13);
  // A new section counts from 0 until its first header, but the running total of 10 + 0xfffffff8
  // is kept. The next unit thus starts at 0x100000002, or at 2 in 32 bits.
  units.enter_section();
  EXPECT_EQ(units.offset_of(entry), 3);
  units.enter_unit(header(1));
  EXPECT_EQ(units.offset_of(entry), 0x1'0000'0005);

  stab_unit_strings<uint32_t> narrow;
  narrow.enter_unit(header(10));
  narrow.enter_unit(header(0xffff'fff8));
  narrow.enter_unit(header(1));
  EXPECT_EQ(narrow.offset_of(entry), 5);
}

}  // namespace
}  // namespace marlkit
