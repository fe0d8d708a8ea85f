#include "objfile/core/reloc_code.h"

namespace marlkit {

std::optional<std::string_view> oxl_get_reloc_code_name(reloc_code code) {
  switch (code) {
    case OXL_RELOC_UNINITIALIZED: return "@@uninitialized@@";
    case OXL_RELOC_64: return "OXL_RELOC_64";
    case OXL_RELOC_32: return "OXL_RELOC_32";
    case OXL_RELOC_26: return "OXL_RELOC_26";
    case OXL_RELOC_24: return "OXL_RELOC_24";
    case OXL_RELOC_16: return "OXL_RELOC_16";
    case OXL_RELOC_14: return "OXL_RELOC_14";
    case OXL_RELOC_8: return "OXL_RELOC_8";
    case OXL_RELOC_64_PCREL: return "OXL_RELOC_64_PCREL";
    case OXL_RELOC_32_PCREL: return "OXL_RELOC_32_PCREL";
    case OXL_RELOC_24_PCREL: return "OXL_RELOC_24_PCREL";
    case OXL_RELOC_16_PCREL: return "OXL_RELOC_16_PCREL";
    case OXL_RELOC_12_PCREL: return "OXL_RELOC_12_PCREL";
    case OXL_RELOC_8_PCREL: return "OXL_RELOC_8_PCREL";
    case OXL_RELOC_32_SECREL: return "OXL_RELOC_32_SECREL";
    case OXL_RELOC_RVA: return "OXL_RELOC_RVA";
    case OXL_RELOC_GPREL16: return "OXL_RELOC_GPREL16";
    case OXL_RELOC_GPREL32: return "OXL_RELOC_GPREL32";
    case OXL_RELOC_NONE: return "OXL_RELOC_NONE";
    case OXL_RELOC_CTOR: return "OXL_RELOC_CTOR";
    case OXL_RELOC_RX_NEG8: return "OXL_RELOC_RX_NEG8";
    case OXL_RELOC_RX_NEG16: return "OXL_RELOC_RX_NEG16";
    case OXL_RELOC_RX_NEG24: return "OXL_RELOC_RX_NEG24";
    case OXL_RELOC_RX_NEG32: return "OXL_RELOC_RX_NEG32";
    case OXL_RELOC_RX_16_OP: return "OXL_RELOC_RX_16_OP";
    case OXL_RELOC_RX_24_OP: return "OXL_RELOC_RX_24_OP";
    case OXL_RELOC_RX_32_OP: return "OXL_RELOC_RX_32_OP";
    case OXL_RELOC_RX_8U: return "OXL_RELOC_RX_8U";
    case OXL_RELOC_RX_16U: return "OXL_RELOC_RX_16U";
    case OXL_RELOC_RX_24U: return "OXL_RELOC_RX_24U";
    case OXL_RELOC_RX_DIR3U_PCREL: return "OXL_RELOC_RX_DIR3U_PCREL";
    case OXL_RELOC_RX_DIFF: return "OXL_RELOC_RX_DIFF";
    case OXL_RELOC_RX_GPRELB: return "OXL_RELOC_RX_GPRELB";
    case OXL_RELOC_RX_GPRELW: return "OXL_RELOC_RX_GPRELW";
    case OXL_RELOC_RX_GPRELL: return "OXL_RELOC_RX_GPRELL";
    case OXL_RELOC_RX_SYM: return "OXL_RELOC_RX_SYM";
    case OXL_RELOC_RX_OP_SUBTRACT: return "OXL_RELOC_RX_OP_SUBTRACT";
    case OXL_RELOC_RX_ABS8: return "OXL_RELOC_RX_ABS8";
    case OXL_RELOC_RX_ABS16: return "OXL_RELOC_RX_ABS16";
    case OXL_RELOC_RX_ABS32: return "OXL_RELOC_RX_ABS32";
    case OXL_RELOC_RX_ABS16U: return "OXL_RELOC_RX_ABS16U";
    case OXL_RELOC_RX_ABS16UW: return "OXL_RELOC_RX_ABS16UW";
    case OXL_RELOC_RX_ABS16UL: return "OXL_RELOC_RX_ABS16UL";
    case OXL_RELOC_RX_RELAX: return "OXL_RELOC_RX_RELAX";
    case OXL_RELOC_VTABLE_INHERIT: return "OXL_RELOC_VTABLE_INHERIT";
    case OXL_RELOC_VTABLE_ENTRY: return "OXL_RELOC_VTABLE_ENTRY";
    case OXL_RELOC_UNUSED: return "@@overflow: OXL_RELOC_UNUSED@@";
  }
  return std::nullopt;
}

}  // namespace marlkit
