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
  unsigned shift;
};

constexpr kind_facts known_kinds[] = {
#define RX_RELOC_FACTS(name, number, size, bits, mode, overflow, shift, ...) \
  {name, #name, size, bits, mode, overflow, shift},
    RX_RELOC_TYPES(RX_RELOC_FACTS)
#undef RX_RELOC_FACTS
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
