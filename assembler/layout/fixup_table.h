// Makes and owns the fixups of an assembly. Each goes on the list of the current subsection.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "assembler/diagnostics.h"
#include "assembler/expr/expression.h"
#include "assembler/expr/symbol_table.h"
#include "assembler/layout/fixup.h"
#include "assembler/layout/section_table.h"
#include "support/arena.h"

namespace marlkit::qs {

// The bytes that a fixup is for, and the relocation that would fill them.
struct fixup_field {
  frag& fragment;
  uint64_t where = 0;
  unsigned size = 0;
  reloc_code code = OXL_RELOC_NONE;
  bool pcrel = false;
};

class fixup_table {
 public:
  fixup_table(section_table& sections, symbol_table& symbols, diagnostics& diag)
      : sections_(sections), symbols_(symbols), diag_(diag) {}

  // In source order.
  std::vector<reloc_list_entry> reloc_list;

  fixup& fix_new(const fixup_field& field, asm_symbol* symbol, int64_t offset);
  fixup& fix_new_exp(const fixup_field& field, const expression& value);
  // As fix_new, but at the head of the list.
  fixup& fix_at_start(const fixup_field& field, asm_symbol* symbol, int64_t offset);

  // Counts a fixup that would change nothing and leave no relocation, without making it.
  void count_needless_fixup() { ++n_fixups_; }

  // Frees every fixup. No list may hold one any more.
  void release() { records_.clear(); }

  void print_statistics(FILE* stream) const;

 private:
  fixup& allocate(const fixup_field& field, asm_symbol* symbol, int64_t offset);

  section_table& sections_;
  symbol_table& symbols_;
  diagnostics& diag_;
  // Apart from the fragments, so that the walks over the fixups of section after section read
  // memory in order.
  arena records_;
  size_t n_fixups_ = 0;
};

}  // namespace marlkit::qs
