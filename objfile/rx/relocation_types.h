// The relocation types of RX ELF files.
#pragma once

#include <cstdint>

namespace marlkit {

enum rx_reloc_type : uint32_t {
  // A symbol plus an addend.
  R_RX_NONE = 0,
  R_RX_DIR32 = 1,
  R_RX_DIR24S = 2,
  R_RX_DIR16 = 3,
  R_RX_DIR16U = 4,
  R_RX_DIR16S = 5,
  R_RX_DIR8 = 6,
  R_RX_DIR8U = 7,
  R_RX_DIR8S = 8,
  R_RX_DIR24S_PCREL = 9,
  R_RX_DIR16S_PCREL = 10,
  R_RX_DIR8S_PCREL = 11,
  R_RX_DIR16UL = 12,
  R_RX_DIR16UW = 13,
  R_RX_DIR8UL = 14,
  R_RX_DIR8UW = 15,
  R_RX_DIR32_REV = 16,
  R_RX_DIR16_REV = 17,
  R_RX_DIR3U_PCREL = 18,

  // From an older numbering; all but the relaxation marker are deprecated.
  R_RX_OV_3_PCREL = 32,
  R_RX_OV_16_OP = 33,
  R_RX_OV_24_OP = 34,
  R_RX_OV_32_OP = 35,
  R_RX_OV_24_UNS = 36,
  R_RX_OV_8_NEG = 37,
  R_RX_OV_16_NEG = 38,
  R_RX_OV_24_NEG = 39,
  R_RX_OV_32_NEG = 40,
  R_RX_OV_DIFF = 41,
  R_RX_OV_GPRELB = 42,
  R_RX_OV_GPRELW = 43,
  R_RX_OV_GPRELL = 44,
  R_RX_OV_RELAX = 45,

  // These store the value on top of the relocation stack.
  R_RX_ABS32 = 65,
  R_RX_ABS24S = 66,
  R_RX_ABS16 = 67,
  R_RX_ABS16U = 68,
  R_RX_ABS16S = 69,
  R_RX_ABS8 = 70,
  R_RX_ABS8U = 71,
  R_RX_ABS8S = 72,
  R_RX_ABS24S_PCREL = 73,
  R_RX_ABS16S_PCREL = 74,
  R_RX_ABS8S_PCREL = 75,
  R_RX_ABS16UL = 76,
  R_RX_ABS16UW = 77,
  R_RX_ABS8UL = 78,
  R_RX_ABS8UW = 79,
  R_RX_ABS32_REV = 80,
  R_RX_ABS16_REV = 81,

  // Fields of less than a byte, which relaxation produces.
  R_RX_OV_ABS5p8B = 120,
  R_RX_OV_ABS5p8W = 121,
  R_RX_OV_ABS5p8L = 122,
  R_RX_OV_ABS5p5B = 123,
  R_RX_OV_ABS5p5W = 124,
  R_RX_OV_ABS5p5L = 125,
  R_RX_OV_UIMM4p8 = 126,
  R_RX_OV_UNEG4p8 = 127,

  // Operations on the relocation stack.
  R_RX_SYM = 128,
  R_RX_OPneg = 129,
  R_RX_OPadd = 130,
  R_RX_OPsub = 131,
  R_RX_OPmul = 132,
  R_RX_OPdiv = 133,
  R_RX_OPshla = 134,
  R_RX_OPshra = 135,
  R_RX_OPsctsize = 136,
  R_RX_OPscttop = 141,
  R_RX_OPand = 144,
  R_RX_OPor = 145,
  R_RX_OPxor = 146,
  R_RX_OPnot = 147,
  R_RX_OPmod = 148,
  R_RX_OPromtop = 149,
  R_RX_OPramtop = 150,
};

inline constexpr uint32_t rx_reloc_type_count = R_RX_OPramtop + 1;

// The fields of an R_RX_OV_RELAX marker's addend. On an instruction: how many operands follow, and
// which two bits of its first (b0) or second (b1) byte give an operand's size.
inline constexpr int64_t RELAX_RELOC_COUNT = 0xf;
inline constexpr int64_t RELAX_IMM_B0_BITS10 = 0x10;
inline constexpr int64_t RELAX_IMM_B1_BITS32 = 0x20;
inline constexpr int64_t RELAX_DSP_B0_BITS32 = 0x40;
inline constexpr int64_t RELAX_DSP_B0_BITS10 = 0x80;
inline constexpr int64_t RELAX_DSP_B1_BITS10 = 0x100;
inline constexpr int64_t RELAX_BRANCH = 0x200;
// On padding: its start, its aligned end, and the alignment as a power of two.
inline constexpr int64_t RELAX_ALIGN = 0x10000000;
inline constexpr int64_t RELAX_ALIGN_END = 0x20000000;
inline constexpr int64_t RELAX_ALIGN_POWER = 0xffffff;

}  // namespace marlkit
