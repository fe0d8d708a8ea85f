#include "objfile/elf/hooks.h"

#include <array>

namespace marlkit {
namespace {

// The generic back end knows nothing about a relocation but its number, which a copy must keep.
constexpr auto unknown_kinds = [] {
  std::array<reloc_kind, elf_reloc_type_limit> kinds{};
  for (uint32_t type = 0; type < kinds.size(); ++type)
    kinds[type] = {.type = type, .name = "UNKNOWN"};
  return kinds;
}();

}  // namespace

const reloc_kind* elf_target_hooks::rela_to_howto(const elf_rela_record& reloc) const {
  return &unknown_kinds[reloc.type()];
}

reloc_result oxl_elf_generic_reloc(reloc_record& reloc, reloc_site& site) {
  const bool only_moves = site.output && !reloc.symbol->has(SYMBOL_SECTION) &&
                          (!reloc.howto->partial_inplace || reloc.addend == 0);
  if (!only_moves)
    return reloc_result::proceed;
  reloc.address += site.section.output_offset;
  return reloc_result::ok;
}

}  // namespace marlkit
