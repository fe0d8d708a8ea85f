// Decodes the machine code of one RX instruction into a record that the caller owns.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "support/bytes.h"

namespace marlkit {

enum class rx_operation_id : uint8_t {
  unknown = 0,
  move = 1,
  indexed_load = 2,
  indexed_store = 3,
  pushm = 4,
  popm = 5,
  xchg = 7,
  conditional_store = 8,
  rtsd = 9,
  bit_and = 10,
  bit_or = 11,
  bit_xor = 12,
  add = 13,
  sub = 14,
  mul = 15,
  div = 16,
  divu = 17,
  shll = 18,
  shar = 19,
  shlr = 20,
  adc = 21,
  sbb = 22,
  abs = 23,
  max = 24,
  min = 25,
  emul = 26,
  emulu = 27,
  rolc = 30,
  rorc = 31,
  rotl = 32,
  rotr = 33,
  revw = 34,
  revl = 35,
  branch = 36,
  branch_by_register = 37,
  call = 38,
  call_by_register = 39,
  rts = 40,
  nop = 41,
  scmpu = 42,
  smovu = 43,
  smovb = 44,
  suntil = 45,
  swhile = 46,
  smovf = 47,
  sstr = 48,
  rmpa = 49,
  mulhi = 50,
  mullo = 51,
  machi = 52,
  maclo = 53,
  mvtachi = 54,
  mvtaclo = 55,
  mvfachi = 56,
  mvfacmi = 57,
  mvfaclo = 58,
  racw = 59,
  sat = 60,
  satr = 61,
  fadd = 62,
  fcmp = 63,
  fsub = 64,
  ftoi = 65,
  fmul = 66,
  fdiv = 67,
  round = 68,
  itof = 69,
  bset = 70,
  bclr = 71,
  btst = 72,
  bnot = 73,
  conditional_bit_move = 74,
  clrpsw = 75,
  setpsw = 76,
  mvtipl = 77,
  rtfi = 78,
  rte = 79,
  brk = 81,
  dbt = 82,
  interrupt = 83,
  wait = 85,
  store_condition = 86,
};

enum rx_operand_kind : uint8_t {
  RX_OPERAND_NONE,
  RX_OPERAND_IMMEDIATE,
  RX_OPERAND_REGISTER,
  RX_OPERAND_INDIRECT,  // memory at register + addend
  RX_OPERAND_POSTINC,
  RX_OPERAND_PREDEC,
  RX_OPERAND_CONDITION,
  RX_OPERAND_FLAG,
};

enum rx_operand_size : uint8_t {
  RX_SIZE_ANY,
  RX_SIZE_BYTE,
  RX_SIZE_UBYTE,
  RX_SIZE_SBYTE,
  RX_SIZE_WORD,
  RX_SIZE_UWORD,
  RX_SIZE_SWORD,
  RX_SIZE_TRIPLE,
  RX_SIZE_LONG,
};

// Control registers are numbered after the sixteen general ones.
inline constexpr int32_t rx_first_control_register = 16;

inline constexpr std::string_view rx_unknown_syntax = "*unknown*";

struct rx_insn_operand {
  rx_operand_kind kind = RX_OPERAND_NONE;
  int32_t reg = 0;     // a register, condition or flag number
  int32_t addend = 0;  // a displacement, a value or a branch target
  rx_operand_size size = RX_SIZE_LONG;
};

struct rx_decoded_insn {
  rx_operation_id operation = rx_operation_id::unknown;
  int32_t byte_count = 0;
  std::string_view syntax_template = rx_unknown_syntax;  // see print_insn_rx
  rx_operand_size size = RX_SIZE_LONG;
  std::array<rx_insn_operand, 3> operands;  // the destination, then the sources

  // Masks over the condition flags O (8), S (4), Z (2) and C (1).
  uint8_t flags_cleared = 0;
  uint8_t flags_set = 0;
  uint8_t flags_from_result = 0;
};

// Decodes the instruction at `pc` from the bytes that follow it, reading no more of them than it
// has. Bytes that are no instruction give an unknown operation, as long as it took to find that
// out. Bytes past the end of `bytes` read as zeros, and a `byte_count` beyond its size says that
// the instruction did not fit.
rx_decoded_insn rx_decode_opcode(uint64_t pc, byte_span bytes);

}  // namespace marlkit
