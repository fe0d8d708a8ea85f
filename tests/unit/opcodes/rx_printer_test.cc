/*
 * Runs the RX printer over byte buffers and compares the text and the returned length. One table
 * covers the operand forms, a parameterized sweep tries every first byte with many followers, and
 * the last test checks the buffer arithmetic of the context on its own. The printer takes its
 * bytes from the context and leaves its text there, so a context needs its buffer and start
 * address before the call.
 */
#include "opcodes/rx_printer.h"

#include <gtest/gtest.h>

#include <array>

namespace marlkit {
namespace {

// Not zero, so that a branch target printed without the instruction's address would show.
constexpr uint64_t start = 0x1000;

struct printed {
  int length;
  std::string text;
};

printed print_at_start(byte_span bytes) {
  disasm_context context;
  context.buffer = bytes;
  context.buffer_addr = start;
  const int length = print_insn_rx(start, context);
  return {length, context.text};
}

TEST(rx_printer, prints_each_kind_of_operand) {
  // Branch targets are the start plus a signed distance: 0x80 in bra.b is -128, giving 0xf80.
  // Displacements are scaled by the operand size: 0x34 with .l prints as 52 * 4 = 208, and 0xffff
  // with .w as 131070. Immediates from -999 to 999 print in decimal, and 1000 turns into 0x3e8.
  const struct {
    byte_vector bytes;
    std::string_view text;
  } cases[] = {
      {{0x08}, "bra.s\t0x0000000000001008"},
      {{0x1b}, "bne.s\t0x0000000000001003"},
      {{0x2f, 0x80}, "bnever.b\t0x0000000000000f80"},
      {{0x04, 0x00, 0x00, 0x80}, "bra.a\t0xffffffffff801000"},
      {{0x4b, 0x12}, "add\tr1, r2"},
      {{0x48, 0x12}, "add\t[r1].ub, r2"},
      {{0x06, 0x89, 0x12, 0x34}, "add\t208[r1].l, r2"},
      {{0x06, 0x62, 0x0c, 0x12, 0xff, 0xff}, "tst\t131070[r1].w, r2"},
      {{0x3c, 0x9f, 0x05}, "mov.b\t#5, 31[r1]"},
      {{0xa5, 0xa9}, "mov.l\tr1, 92[r2]"},
      {{0xd7, 0x12, 0x03}, "mov.w\tr2, 6[r1]"},
      {{0xe9, 0x12, 0x01, 0x02, 0x00}, "mov.l\t4[r1], 8[r2]"},
      {{0xfa, 0x12, 0x01, 0x00, 0x78, 0x56, 0x34, 0x12}, "mov.l\t#0x12345678, 4[r1]"},
      {{0xfd, 0x26, 0x12}, "mov.l\tr2, [-r1]"},
      {{0xfd, 0x39, 0x12}, "movu.w\t[r1+], r2"},
      {{0xfe, 0x53, 0x12}, "mov.w\t[r3, r1], r2"},
      {{0x75, 0x52, 0xf0}, "cmp\t#240, r2"},
      {{0x76, 0x02, 0xe7, 0x03}, "cmp\t#999, r2"},
      {{0x76, 0x02, 0xe8, 0x03}, "cmp\t#0x3e8, r2"},
      {{0x76, 0x02, 0x19, 0xfc}, "cmp\t#-999, r2"},
      {{0x76, 0x02, 0x18, 0xfc}, "cmp\t#0xfffffc18, r2"},
      {{0x3f, 0x68, 0x04}, "rtsd\t#16, r6-r8"},
      {{0x75, 0x60, 0x05}, "int #5"},
      {{0xff, 0x33, 0x12}, "mul \tr1, r2, r3"},
      {{0x7f, 0xa8}, "setpsw\ti"},
      {{0x7f, 0xb5}, "clrpsw\tc"},
      {{0xfd, 0x69, 0x19}, "mvtc\tr1, bbpc"},
      {{0x7e, 0xc4}, "pushc\t"},
      {{0xfc, 0xd5, 0x1a, 0x02}, "scgt.w\t4[r1]"},
      {{0xfd, 0xe5, 0x03}, "bmeq\t#5, r3"},
      {{0xfc, 0xf4, 0x3f}, "bnot\t#5, [r3].b"},
      {{0x07}, "*unknown*"},
  };
  for (const auto& each : cases) {
    const printed result = print_at_start(each.bytes);
    EXPECT_EQ(result.text, each.text);
    EXPECT_EQ(result.length, std::ssize(each.bytes)) << each.text;
  }
}

TEST(rx_printer, reports_an_instruction_that_is_cut_short) {
  // The three bytes are there and the fourth is not, so the address named is 0x1000 + 3. Nothing
  // of the instruction itself is printed.
  const printed result = print_at_start(byte_vector{0x74, 0x02, 0xe8});
  EXPECT_EQ(result.length, -1);
  EXPECT_EQ(result.text, "Address 0x0000000000001003 is out of bounds.\n");
}

// No opcode is decided by a fourth byte, so this meets every encoding with every field value.
class rx_printer_sweep : public testing::TestWithParam<int> {};

TEST_P(rx_printer_sweep, prints_every_beginning_and_refuses_it_cut_short) {
  // The second and third bytes are overwritten on each round; the others stay as they are here.
  std::array<uint8_t, 8> bytes = {static_cast<uint8_t>(GetParam()), 0, 0, 0xff, 0x80, 0, 0x7f, 1};
  disasm_context context;
  const auto length_within = [&](size_t available) {
    // The context is reused for each call, so the text is emptied to hold one result at a time.
    context.text.clear();
    context.buffer = byte_span(bytes).first(available);
    return print_insn_rx(0, context);
  };
  const bool has_third_opcode_byte = bytes[0] == 0x06 || bytes[0] == 0x75 || bytes[0] >= 0xfc;
  // Where the third byte matters, all 65536 pairs are tried. Elsewhere a step of 0x101 gives both
  // bytes the same value, 0x0000, 0x0101 and so on to 0xffff, which is 256 rounds. The counter is
  // wider than 16 bits because a 16-bit one would wrap and never pass 0xffff.
  for (uint32_t rest = 0; rest <= 0xffff; rest += has_third_opcode_byte ? 1 : 0x101) {
    store<uint16_t>(&bytes[1], rest, byte_order::big);
    const int length = length_within(bytes.size());
    ASSERT_GT(length, 0) << rest;
    ASSERT_EQ(context.text.find_first_of("%?"), std::string::npos) << context.text;
    // Taking away just the last byte must fail, so the reported length cannot be too long.
    ASSERT_EQ(length_within(length - 1), -1) << rest;
  }
}

INSTANTIATE_TEST_SUITE_P(first_byte, rx_printer_sweep, testing::Range(0, 256));

TEST(disasm_context, reads_only_within_its_buffer) {
  const byte_vector bytes = {1, 2, 3, 4};
  disasm_context context;
  context.buffer = bytes;
  context.buffer_addr = 0x100;
  const auto readable = [&](uint64_t address) {
    const byte_span found = context.bytes_from(address);
    return byte_vector(found.begin(), found.end());
  };
  EXPECT_EQ(readable(0x103), byte_vector{4});
  EXPECT_EQ(readable(0x104), byte_vector());
  EXPECT_EQ(readable(0xff), byte_vector());
  EXPECT_EQ(readable(UINT64_MAX), byte_vector());

  // Only two of the four bytes have an address before the address space ends. Address 0 must not
  // wrap round to the third byte.
  context.buffer_addr = UINT64_MAX - 1;
  EXPECT_EQ(readable(UINT64_MAX - 1), (byte_vector{1, 2}));
  EXPECT_EQ(readable(UINT64_MAX), byte_vector{2});
  EXPECT_EQ(readable(0), byte_vector());

  context.buffer_addr = 0x100;
  // With two bytes to a unit, address 0x101 starts at byte 2, and 0x102 is already the end.
  context.octets_per_unit = 2;
  EXPECT_EQ(readable(0x101), (byte_vector{3, 4}));
  EXPECT_EQ(readable(0x102), byte_vector());
  EXPECT_EQ(readable(0x103), byte_vector());

  // An unrecognised status is reported by its number, without the address.
  context.memory_error(7, 0x20);
  EXPECT_EQ(context.text, "Unknown error 7\n");
}

}  // namespace
}  // namespace marlkit
