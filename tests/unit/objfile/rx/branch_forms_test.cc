#include "objfile/rx/branch_forms.h"

#include <gtest/gtest.h>

namespace marlkit {
namespace {

using enum rx_branch_family;

// Each distance of the reach comes back out of the field, and the byte is still its form's.
TEST(rx_branch_forms, a_short_distance_is_read_back_from_the_opcode_that_it_went_into) {
  for (const rx_branch_family family : {bra, beq, bne}) {
    const rx_branch_form& form = rx_branch(family, 1);
    for (int64_t distance = rx_short_branch_reach.least; distance <= rx_short_branch_reach.most;
         ++distance) {
      const uint8_t opcode = rx_with_short_distance(form.opcode, static_cast<uint64_t>(distance));
      EXPECT_EQ(rx_short_distance_of(opcode), distance) << form.opcode + 0;
      EXPECT_EQ(rx_branch_of_opcode(opcode), &form) << opcode + 0;
      // A distance already in the field is replaced, not added to.
      EXPECT_EQ(rx_with_short_distance(rx_with_short_distance(opcode, 7), distance), opcode);
    }
  }
}

TEST(rx_branch_forms, the_two_byte_conditions_cover_beq_bne_and_bra_and_turn_into_their_opposite) {
  const uint8_t beq_b = rx_branch(beq, 2).opcode;
  const uint8_t bne_b = rx_branch(bne, 2).opcode;
  EXPECT_EQ(rx_with_opposite_condition(beq_b), bne_b);
  EXPECT_EQ(rx_with_opposite_condition(bne_b), beq_b);
  EXPECT_TRUE(rx_begins_two_byte_condition(rx_branch(bra, 2).opcode));
  EXPECT_TRUE(rx_begins_two_byte_condition(0x2f));
  EXPECT_FALSE(rx_begins_two_byte_condition(0x1f));
  EXPECT_FALSE(rx_begins_two_byte_condition(0x30));
}

}  // namespace
}  // namespace marlkit
