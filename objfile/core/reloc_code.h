// Names for relocations that are independent of any target. A target maps them to its own kinds.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace marlkit {

// Each code with its number, once; the enum and the names are made from this list. The gaps belong
// to other processors. A code named OXL_RELOC_RX_ is RX's alone, and the RX table of codes checks
// that it has its row there.
#define OXL_RELOC_CODES(CODE)         \
  CODE(OXL_RELOC_64, 1)               \
  CODE(OXL_RELOC_32, 2)               \
  CODE(OXL_RELOC_26, 3)               \
  CODE(OXL_RELOC_24, 4)               \
  CODE(OXL_RELOC_16, 5)               \
  CODE(OXL_RELOC_14, 6)               \
  CODE(OXL_RELOC_8, 7)                \
  CODE(OXL_RELOC_64_PCREL, 8)         \
  CODE(OXL_RELOC_32_PCREL, 9)         \
  CODE(OXL_RELOC_24_PCREL, 10)        \
  CODE(OXL_RELOC_16_PCREL, 11)        \
  CODE(OXL_RELOC_12_PCREL, 12)        \
  CODE(OXL_RELOC_8_PCREL, 13)         \
  CODE(OXL_RELOC_32_SECREL, 14)       \
  CODE(OXL_RELOC_RVA, 60)             \
  CODE(OXL_RELOC_GPREL16, 67)         \
  CODE(OXL_RELOC_GPREL32, 68)         \
  CODE(OXL_RELOC_NONE, 70)            \
  CODE(OXL_RELOC_CTOR, 455)           \
  CODE(OXL_RELOC_RX_NEG8, 846)        \
  CODE(OXL_RELOC_RX_NEG16, 847)       \
  CODE(OXL_RELOC_RX_NEG24, 848)       \
  CODE(OXL_RELOC_RX_NEG32, 849)       \
  CODE(OXL_RELOC_RX_16_OP, 850)       \
  CODE(OXL_RELOC_RX_24_OP, 851)       \
  CODE(OXL_RELOC_RX_32_OP, 852)       \
  CODE(OXL_RELOC_RX_8U, 853)          \
  CODE(OXL_RELOC_RX_16U, 854)         \
  CODE(OXL_RELOC_RX_24U, 855)         \
  CODE(OXL_RELOC_RX_DIR3U_PCREL, 856) \
  CODE(OXL_RELOC_RX_DIFF, 857)        \
  CODE(OXL_RELOC_RX_GPRELB, 858)      \
  CODE(OXL_RELOC_RX_GPRELW, 859)      \
  CODE(OXL_RELOC_RX_GPRELL, 860)      \
  CODE(OXL_RELOC_RX_SYM, 861)         \
  CODE(OXL_RELOC_RX_OP_SUBTRACT, 862) \
  CODE(OXL_RELOC_RX_ABS8, 863)        \
  CODE(OXL_RELOC_RX_ABS16, 864)       \
  CODE(OXL_RELOC_RX_ABS32, 865)       \
  CODE(OXL_RELOC_RX_ABS16U, 866)      \
  CODE(OXL_RELOC_RX_ABS16UW, 867)     \
  CODE(OXL_RELOC_RX_ABS16UL, 868)     \
  CODE(OXL_RELOC_RX_RELAX, 869)       \
  CODE(OXL_RELOC_VTABLE_INHERIT, 947) \
  CODE(OXL_RELOC_VTABLE_ENTRY, 948)

// clang-format off
enum reloc_code : uint16_t {
  OXL_RELOC_UNINITIALIZED = 0,
#define OXL_RELOC_ENUMERATOR(name, number) name = (number),
  OXL_RELOC_CODES(OXL_RELOC_ENUMERATOR)
#undef OXL_RELOC_ENUMERATOR
  OXL_RELOC_UNUSED = 1316,
};
// clang-format on

std::optional<std::string_view> oxl_get_reloc_code_name(reloc_code code);

}  // namespace marlkit
