#include "objfile/rx/relocation_table.h"

#include <algorithm>
#include <array>

#include "objfile/elf/hooks.h"
#include "objfile/rx/relocation_codes.h"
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

}  // namespace

const reloc_kind& rx_reloc_kind(uint32_t type) {
  return rx_elf_howto_table[type % elf_reloc_type_limit];
}

const reloc_kind* rx_reloc_type_lookup(reloc_code code) {
  const rx_code_row* row = rx_code_row_of(code);
  return row && row->type ? &rx_elf_howto_table[*row->type] : nullptr;
}

const reloc_kind* rx_reloc_name_lookup(std::string_view name) {
  for (const kind_facts& facts : known_kinds) {
    if (equals_ignoring_case(facts.name, name))
      return &rx_elf_howto_table[facts.type];
  }
  return nullptr;
}

}  // namespace marlkit
