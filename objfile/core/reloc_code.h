// Names for relocations that are independent of any target. A target maps them to its own kinds.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace marlkit {

// The gaps belong to other processors.
enum reloc_code : uint16_t {
  OXL_RELOC_UNINITIALIZED = 0,
  OXL_RELOC_64 = 1,
  OXL_RELOC_32 = 2,
  OXL_RELOC_26 = 3,
  OXL_RELOC_24 = 4,
  OXL_RELOC_16 = 5,
  OXL_RELOC_14 = 6,
  OXL_RELOC_8 = 7,
  OXL_RELOC_64_PCREL = 8,
  OXL_RELOC_32_PCREL = 9,
  OXL_RELOC_24_PCREL = 10,
  OXL_RELOC_16_PCREL = 11,
  OXL_RELOC_12_PCREL = 12,
  OXL_RELOC_8_PCREL = 13,
  OXL_RELOC_32_SECREL = 14,
  OXL_RELOC_RVA = 60,
  OXL_RELOC_GPREL16 = 67,
  OXL_RELOC_GPREL32 = 68,
  OXL_RELOC_NONE = 70,
  OXL_RELOC_CTOR = 455,
  OXL_RELOC_RX_NEG8 = 846,
  OXL_RELOC_RX_NEG16 = 847,
  OXL_RELOC_RX_NEG24 = 848,
  OXL_RELOC_RX_NEG32 = 849,
  OXL_RELOC_RX_16_OP = 850,
  OXL_RELOC_RX_24_OP = 851,
  OXL_RELOC_RX_32_OP = 852,
  OXL_RELOC_RX_8U = 853,
  OXL_RELOC_RX_16U = 854,
  OXL_RELOC_RX_24U = 855,
  OXL_RELOC_RX_DIR3U_PCREL = 856,
  OXL_RELOC_RX_DIFF = 857,
  OXL_RELOC_RX_GPRELB = 858,
  OXL_RELOC_RX_GPRELW = 859,
  OXL_RELOC_RX_GPRELL = 860,
  OXL_RELOC_RX_SYM = 861,
  OXL_RELOC_RX_OP_SUBTRACT = 862,
  OXL_RELOC_RX_ABS8 = 863,
  OXL_RELOC_RX_ABS16 = 864,
  OXL_RELOC_RX_ABS32 = 865,
  OXL_RELOC_RX_ABS16U = 866,
  OXL_RELOC_RX_ABS16UW = 867,
  OXL_RELOC_RX_ABS16UL = 868,
  OXL_RELOC_RX_RELAX = 869,
  OXL_RELOC_VTABLE_INHERIT = 947,
  OXL_RELOC_VTABLE_ENTRY = 948,
  OXL_RELOC_UNUSED = 1316,
};

std::optional<std::string_view> oxl_get_reloc_code_name(reloc_code code);

}  // namespace marlkit
