#include "objfile/rx/relocation_table.h"

#include <algorithm>
#include <array>

#include "objfile/elf/hooks.h"
#include "support/ascii.h"

namespace marlkit {
namespace {

enum class addressing { absolute, relative };

using enum addressing;
using enum overflow_rule;
using enum reloc_size;

struct kind_facts {
  rx_reloc_type type;
  std::string_view name;
  reloc_size size;
  unsigned bits;
  addressing mode;
  overflow_rule overflow;
  unsigned shift = 0;
};

constexpr kind_facts known_kinds[] = {
    {R_RX_NONE, "R_RX_NONE", one_byte, 0, absolute, none},
    {R_RX_DIR32, "R_RX_DIR32", four_bytes, 32, absolute, signed_field},
    {R_RX_DIR24S, "R_RX_DIR24S", four_bytes, 24, absolute, signed_field},
    {R_RX_DIR16, "R_RX_DIR16", two_bytes, 16, absolute, none},
    {R_RX_DIR16U, "R_RX_DIR16U", two_bytes, 16, absolute, unsigned_field},
    {R_RX_DIR16S, "R_RX_DIR16S", two_bytes, 16, absolute, signed_field},
    {R_RX_DIR8, "R_RX_DIR8", one_byte, 8, absolute, none},
    {R_RX_DIR8U, "R_RX_DIR8U", one_byte, 8, absolute, unsigned_field},
    {R_RX_DIR8S, "R_RX_DIR8S", one_byte, 8, absolute, signed_field},
    {R_RX_DIR24S_PCREL, "R_RX_DIR24S_PCREL", four_bytes, 24, relative, signed_field},
    {R_RX_DIR16S_PCREL, "R_RX_DIR16S_PCREL", two_bytes, 16, relative, signed_field},
    {R_RX_DIR8S_PCREL, "R_RX_DIR8S_PCREL", one_byte, 8, relative, signed_field},
    {R_RX_DIR16UL, "R_RX_DIR16UL", two_bytes, 16, absolute, unsigned_field, 2},
    {R_RX_DIR16UW, "R_RX_DIR16UW", two_bytes, 16, absolute, unsigned_field, 1},
    {R_RX_DIR8UL, "R_RX_DIR8UL", one_byte, 8, absolute, unsigned_field, 2},
    {R_RX_DIR8UW, "R_RX_DIR8UW", one_byte, 8, absolute, unsigned_field, 1},
    {R_RX_DIR32_REV, "R_RX_DIR32_REV", two_bytes, 16, absolute, none},
    {R_RX_DIR16_REV, "R_RX_DIR16_REV", two_bytes, 16, absolute, none},
    {R_RX_DIR3U_PCREL, "R_RX_DIR3U_PCREL", one_byte, 3, relative, none},
    {R_RX_OV_3_PCREL, "R_RX_OV_3_PCREL", one_byte, 3, relative, signed_field},
    {R_RX_OV_16_OP, "R_RX_OV_16_OP", two_bytes, 16, absolute, signed_field},
    {R_RX_OV_24_OP, "R_RX_OV_24_OP", four_bytes, 24, absolute, signed_field},
    {R_RX_OV_32_OP, "R_RX_OV_32_OP", four_bytes, 32, absolute, signed_field},
    {R_RX_OV_24_UNS, "R_RX_OV_24_UNS", four_bytes, 24, absolute, unsigned_field},
    {R_RX_OV_8_NEG, "R_RX_OV_8_NEG", one_byte, 8, absolute, signed_field},
    {R_RX_OV_16_NEG, "R_RX_OV_16_NEG", two_bytes, 16, absolute, signed_field},
    {R_RX_OV_24_NEG, "R_RX_OV_24_NEG", four_bytes, 24, absolute, signed_field},
    {R_RX_OV_32_NEG, "R_RX_OV_32_NEG", four_bytes, 32, absolute, signed_field},
    {R_RX_OV_DIFF, "R_RX_OV_DIFF", four_bytes, 32, absolute, signed_field},
    {R_RX_OV_GPRELB, "R_RX_OV_GPRELB", two_bytes, 16, absolute, unsigned_field},
    {R_RX_OV_GPRELW, "R_RX_OV_GPRELW", two_bytes, 16, absolute, unsigned_field},
    {R_RX_OV_GPRELL, "R_RX_OV_GPRELL", two_bytes, 16, absolute, unsigned_field},
    {R_RX_OV_RELAX, "R_RX_OV_RELAX", one_byte, 0, absolute, none},
    {R_RX_ABS32, "R_RX_ABS32", four_bytes, 32, absolute, none},
    {R_RX_ABS24S, "R_RX_ABS24S", four_bytes, 24, absolute, signed_field},
    {R_RX_ABS16, "R_RX_ABS16", two_bytes, 16, absolute, none},
    {R_RX_ABS16U, "R_RX_ABS16U", two_bytes, 16, absolute, unsigned_field},
    {R_RX_ABS16S, "R_RX_ABS16S", two_bytes, 16, absolute, signed_field},
    {R_RX_ABS8, "R_RX_ABS8", one_byte, 8, absolute, none},
    {R_RX_ABS8U, "R_RX_ABS8U", one_byte, 8, absolute, unsigned_field},
    {R_RX_ABS8S, "R_RX_ABS8S", one_byte, 8, absolute, signed_field},
    {R_RX_ABS24S_PCREL, "R_RX_ABS24S_PCREL", four_bytes, 24, relative, signed_field},
    {R_RX_ABS16S_PCREL, "R_RX_ABS16S_PCREL", two_bytes, 16, relative, signed_field},
    {R_RX_ABS8S_PCREL, "R_RX_ABS8S_PCREL", one_byte, 8, relative, signed_field},
    {R_RX_ABS16UL, "R_RX_ABS16UL", two_bytes, 16, absolute, unsigned_field},
    {R_RX_ABS16UW, "R_RX_ABS16UW", two_bytes, 16, absolute, unsigned_field},
    {R_RX_ABS8UL, "R_RX_ABS8UL", one_byte, 8, absolute, unsigned_field},
    {R_RX_ABS8UW, "R_RX_ABS8UW", one_byte, 8, absolute, unsigned_field},
    {R_RX_ABS32_REV, "R_RX_ABS32_REV", four_bytes, 32, absolute, none},
    {R_RX_ABS16_REV, "R_RX_ABS16_REV", two_bytes, 16, absolute, none},
    {R_RX_OV_ABS5p8B, "R_RX_OV_ABS5p8B", one_byte, 0, absolute, none},
    {R_RX_OV_ABS5p8W, "R_RX_OV_ABS5p8W", one_byte, 0, absolute, none},
    {R_RX_OV_ABS5p8L, "R_RX_OV_ABS5p8L", one_byte, 0, absolute, none},
    {R_RX_OV_ABS5p5B, "R_RX_OV_ABS5p5B", one_byte, 0, absolute, none},
    {R_RX_OV_ABS5p5W, "R_RX_OV_ABS5p5W", one_byte, 0, absolute, none},
    {R_RX_OV_ABS5p5L, "R_RX_OV_ABS5p5L", one_byte, 0, absolute, none},
    {R_RX_OV_UIMM4p8, "R_RX_OV_UIMM4p8", one_byte, 0, absolute, none},
    {R_RX_OV_UNEG4p8, "R_RX_OV_UNEG4p8", one_byte, 0, absolute, none},
    {R_RX_SYM, "R_RX_SYM", four_bytes, 32, absolute, none},
    {R_RX_OPneg, "R_RX_OPneg", four_bytes, 32, absolute, none},
    {R_RX_OPadd, "R_RX_OPadd", four_bytes, 32, absolute, none},
    {R_RX_OPsub, "R_RX_OPsub", four_bytes, 32, absolute, none},
    {R_RX_OPmul, "R_RX_OPmul", four_bytes, 32, absolute, none},
    {R_RX_OPdiv, "R_RX_OPdiv", four_bytes, 32, absolute, none},
    {R_RX_OPshla, "R_RX_OPshla", four_bytes, 32, absolute, none},
    {R_RX_OPshra, "R_RX_OPshra", four_bytes, 32, absolute, none},
    {R_RX_OPsctsize, "R_RX_OPsctsize", four_bytes, 32, absolute, none},
    {R_RX_OPscttop, "R_RX_OPscttop", four_bytes, 32, absolute, none},
    {R_RX_OPand, "R_RX_OPand", four_bytes, 32, absolute, none},
    {R_RX_OPor, "R_RX_OPor", four_bytes, 32, absolute, none},
    {R_RX_OPxor, "R_RX_OPxor", four_bytes, 32, absolute, none},
    {R_RX_OPnot, "R_RX_OPnot", four_bytes, 32, absolute, none},
    {R_RX_OPmod, "R_RX_OPmod", four_bytes, 32, absolute, none},
    {R_RX_OPromtop, "R_RX_OPromtop", four_bytes, 32, absolute, none},
    {R_RX_OPramtop, "R_RX_OPramtop", four_bytes, 32, absolute, none},
};

constexpr auto rx_elf_howto_table = [] {
  std::array<reloc_kind, elf_reloc_type_limit> table{};
  for (uint32_t type = 0; type < table.size(); ++type)
    table[type].type = type;
  for (const kind_facts& facts : known_kinds) {
    table[facts.type] = {.type = facts.type,
                         .rightshift = facts.shift,
                         .size = facts.size,
                         .bitsize = facts.bits,
                         .pc_relative = facts.mode == relative,
                         .complain_on_overflow = facts.overflow,
                         .special_function = oxl_elf_generic_reloc,
                         .name = facts.name,
                         .dst_mask = ~uint64_t{0}};
  }
  return table;
}();

struct code_translation {
  reloc_code code;
  rx_reloc_type type;
};

// OXL_RELOC_NONE has no translation: nobody may ask for a relocation that does nothing.
constexpr code_translation rx_reloc_map[] = {
    {OXL_RELOC_8, R_RX_DIR8S},
    {OXL_RELOC_16, R_RX_DIR16S},
    {OXL_RELOC_24, R_RX_DIR24S},
    {OXL_RELOC_32, R_RX_DIR32},
    {OXL_RELOC_RX_16_OP, R_RX_DIR16},
    {OXL_RELOC_RX_32_OP, R_RX_DIR32},
    {OXL_RELOC_RX_DIR3U_PCREL, R_RX_DIR3U_PCREL},
    {OXL_RELOC_8_PCREL, R_RX_DIR8S_PCREL},
    {OXL_RELOC_16_PCREL, R_RX_DIR16S_PCREL},
    {OXL_RELOC_24_PCREL, R_RX_DIR24S_PCREL},
    {OXL_RELOC_RX_8U, R_RX_DIR8U},
    {OXL_RELOC_RX_16U, R_RX_DIR16U},
    {OXL_RELOC_RX_24U, R_RX_OV_24_UNS},
    {OXL_RELOC_RX_NEG8, R_RX_OV_8_NEG},
    {OXL_RELOC_RX_NEG16, R_RX_OV_16_NEG},
    {OXL_RELOC_RX_NEG24, R_RX_OV_24_NEG},
    {OXL_RELOC_RX_NEG32, R_RX_OV_32_NEG},
    {OXL_RELOC_RX_DIFF, R_RX_OV_DIFF},
    {OXL_RELOC_RX_GPRELB, R_RX_OV_GPRELB},
    {OXL_RELOC_RX_GPRELW, R_RX_OV_GPRELW},
    {OXL_RELOC_RX_GPRELL, R_RX_OV_GPRELL},
    {OXL_RELOC_RX_RELAX, R_RX_OV_RELAX},
    {OXL_RELOC_RX_SYM, R_RX_SYM},
    {OXL_RELOC_RX_OP_SUBTRACT, R_RX_OPsub},
    {OXL_RELOC_RX_ABS8, R_RX_ABS8},
    {OXL_RELOC_RX_ABS16, R_RX_ABS16},
    {OXL_RELOC_RX_ABS32, R_RX_ABS32},
    {OXL_RELOC_RX_ABS16UL, R_RX_ABS16UL},
    {OXL_RELOC_RX_ABS16UW, R_RX_ABS16UW},
    {OXL_RELOC_RX_ABS16U, R_RX_ABS16U},
};

}  // namespace

const reloc_kind& rx_reloc_kind(uint32_t type) {
  return rx_elf_howto_table[type % elf_reloc_type_limit];
}

const reloc_kind* rx_reloc_type_lookup(reloc_code code) {
  const auto pair = std::ranges::find(rx_reloc_map, code, &code_translation::code);
  return pair == std::end(rx_reloc_map) ? nullptr : &rx_elf_howto_table[pair->type];
}

const reloc_kind* rx_reloc_name_lookup(std::string_view name) {
  for (const kind_facts& facts : known_kinds) {
    if (equals_ignoring_case(facts.name, name))
      return &rx_elf_howto_table[facts.type];
  }
  return nullptr;
}

}  // namespace marlkit
