/*
 * Feeds single RX instructions to the decoder as raw bytes and checks the operation, operands,
 * sizes and flag masks that it reports. Every case passes through one helper that also checks the
 * length, so the bytes of a case must be exactly one instruction, or exactly those read before it
 * is found unknown.
 */
#include "opcodes/rx_decoder.h"

#include <gtest/gtest.h>

#include "support/bytes.h"

namespace marlkit {
namespace {

// The decoder must read the instruction's bytes and no more.
rx_decoded_insn decode(const byte_vector& bytes) {
  const rx_decoded_insn insn = rx_decode_opcode(0, bytes);
  EXPECT_EQ(insn.byte_count, std::ssize(bytes));
  return insn;
}

TEST(rx_decoder, describes_operands_that_the_syntax_hides) {
  const rx_decoded_insn push = decode({0x7e, 0x93});  // push.w r3
  EXPECT_EQ(push.operation, rx_operation_id::move);
  EXPECT_EQ(push.size, RX_SIZE_WORD);
  // The push is described as a move whose destination is memory at register 0, decremented first.
  EXPECT_EQ(push.operands[0].kind, RX_OPERAND_PREDEC);
  EXPECT_EQ(push.operands[0].reg, 0);

  const rx_decoded_insn invert = decode({0x7e, 0x05});  // not r5
  EXPECT_EQ(invert.operation, rx_operation_id::bit_xor);
  EXPECT_EQ(invert.operands[1].reg, 5);
  // The inversion is an exclusive or with -1, which has all bits set.
  EXPECT_EQ(invert.operands[2].addend, -1);

  const rx_decoded_insn branch = decode({0x08});  // bra.s
  EXPECT_EQ(branch.operands[1].kind, RX_OPERAND_CONDITION);
  // Even an unconditional branch carries a condition operand; its number is 14.
  EXPECT_EQ(branch.operands[1].reg, 14);

  const rx_decoded_insn compare = decode({0x06, 0xc4, 0x12});  // cmp [r1].uw, r2
  EXPECT_EQ(compare.size, RX_SIZE_LONG);
  // A compare stores no result, so the destination slot is empty. The memory operand keeps its own
  // width, unsigned word, while the operation itself is long.
  EXPECT_EQ(compare.operands[0].kind, RX_OPERAND_NONE);
  EXPECT_EQ(compare.operands[2].size, RX_SIZE_UWORD);
}

TEST(rx_decoder, gives_the_effect_on_the_flags) {
  // A flag in the first mask but not in the second ends up as zero. For shar that is 0b1111
  // against 0b0111, which leaves the top bit, O, cleared.
  const struct {
    byte_vector bytes;
    int cleared;
    int from_result;
  } cases[] = {
      {{0x03}, 0b0000, 0b0000},              // nop
      {{0x6a, 0x11}, 0b1111, 0b0111},        // shar clears O
      {{0xfc, 0x23, 0x12}, 0b1000, 0b1000},  // div
      {{0x7c, 0x11}, 0b0011, 0b0011},        // btst
  };
  for (const auto& each : cases) {
    const rx_decoded_insn insn = decode(each.bytes);
    EXPECT_EQ(insn.flags_cleared, each.cleared) << insn.syntax_template;
    EXPECT_EQ(insn.flags_from_result, each.from_result) << insn.syntax_template;
    EXPECT_EQ(insn.flags_set, 0);
  }
}

TEST(rx_decoder, stops_at_the_byte_that_makes_an_instruction_unknown) {
  const byte_vector cases[] = {
      {0x07},
      {0x30},
      {0x06, 0x18},
      {0x06, 0x20, 0x02},  // adc has only the long form
      {0x74, 0x40},
      {0x75, 0x70, 0x10},
      {0x7e, 0x60},
      {0x7f, 0x90},
      {0xf4, 0x0c},
      {0xfc, 0xdc},
      {0xfd, 0x23},
      {0xfd, 0x18, 0x08},
      {0xfd, 0x72, 0x50},
      {0xfd, 0x73, 0x20},
      {0xfe, 0x30},
      {0xff, 0x10},
      // An invalid size does not change how long the operands are.
      {0xf6, 0x1b, 0x00, 0x00},
      {0xf9, 0x1b, 0x00, 0x00, 0x00},
  };
  // The byte that rules an encoding out counts as read: 0x06 0x20 0x02 must report three bytes,
  // which the helper checks.
  for (const byte_vector& bytes : cases) {
    const rx_decoded_insn insn = decode(bytes);
    EXPECT_EQ(insn.operation, rx_operation_id::unknown) << testing::PrintToString(bytes);
    EXPECT_EQ(insn.syntax_template, "*unknown*");
  }
}

}  // namespace
}  // namespace marlkit
