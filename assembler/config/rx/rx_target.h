// The RX back end's dealings with fixups: which ones data needs, how they are applied, and which
// relocations stand for those that are left to the linker.
#pragma once

#include <cstdint>
#include <vector>

#include "assembler/diagnostics.h"
#include "assembler/expr/expression_parser.h"
#include "assembler/expr/symbol_table.h"
#include "assembler/layout/fixup_table.h"
#include "assembler/layout/hooks.h"
#include "assembler/layout/section_table.h"
#include "assembler/options.h"
#include "objfile/core/object_file.h"

namespace marlkit::qs {

// A fixup's code steers each step: cons_fix_new picks it for data, md_apply_fix writes the field
// by it, and tc_gen_reloc turns it into one relocation or, for a difference or a gp-relative
// operand, four.
class rx_target final : public target_hooks, public operand_hook {
 public:
  rx_target(object_file& output, symbol_table& symbols, section_table& sections,
            fixup_table& fixups, const options& settings, diagnostics& diag)
      : output_(output),
        symbols_(symbols),
        sections_(sections),
        fixups_(fixups),
        options_(settings),
        diag_(diag) {}

  // Makes the small-data base symbol if the options ask for it.
  void md_begin();

  // Reads "%gp(...)".
  void md_operand(expression_parser& parser, line_cursor& cursor, expression& result) override;

  // A reloc_word in the value, such as md_operand sets, wins over the size. A difference becomes
  // OXL_RELOC_RX_DIFF, which says nothing of the width, so later steps take that from fix.size.
  void cons_fix_new(frag& fragment, uint64_t where, unsigned size,
                    const expression& value) override;
  void handle_align(frag& fragment) override;
  uint64_t md_section_align(const section_record& section, uint64_t size) override;
  uint64_t md_pcrel_from_section(const fixup& fix, const section_record& section) override;
  bool validate_fix_sub(const fixup& fix) override;
  void md_apply_fix(fixup& fix, int64_t value) override;
  // Absolute symbols are folded into the offset first: offset 8 less an absolute 3 leaves 5 and no
  // subtrahend, so a difference then needs just a plain relocation.
  void tc_gen_reloc(const section_record& section, fixup& fix,
                    std::vector<reloc_record>& relocs) override;

 private:
  // Negates before it shifts, and uses the target's data order for data but little-endian for
  // operands.
  void write_field(const fixup& fix, int64_t value);
  const reloc_kind* kind_of(reloc_code code) const;
  const reloc_kind* difference_store(const section_record& section, unsigned size) const;
  // The records share one address and their order is the linker's order of work; only the first
  // carries the fixup's offset.
  void append_subtraction(const fixup& fix, const asm_symbol& subtrahend, const reloc_kind* store,
                          reloc_vector& relocs);
  void append_gp_relative(const fixup& fix, reloc_code store, reloc_vector& relocs);
  void append_plain(const fixup& fix, reloc_code code, reloc_vector& relocs);

  object_file& output_;
  symbol_table& symbols_;
  section_table& sections_;
  fixup_table& fixups_;
  const options& options_;
  diagnostics& diag_;
};

}  // namespace marlkit::qs
