// Chooses the size of branches and of symbolic immediates, and writes their final bytes.
#pragma once

#include <cstdint>
#include <optional>

#include "assembler/config/rx/insn_image.h"
#include "assembler/diagnostics.h"
#include "assembler/expr/symbol_table.h"
#include "assembler/layout/fixup.h"
#include "assembler/layout/hooks.h"
#include "assembler/options.h"

namespace marlkit::qs {

// What a machine-dependent fragment keeps of the instruction that ends it. The fragment's relaxed
// size is the instruction's present size. Of the operand it keeps the kind and the symbols; its
// number is the offset of the operand's fixup, which stays as it was made until the layout is done.
struct rx_relaxable : frag_data {
  static constexpr frag_kind holder = FRAG_MACHINE_DEPENDENT;

  asm_symbol* add_symbol = nullptr;
  asm_symbol* op_symbol = nullptr;
  fixup* fix = nullptr;        // the operand's
  uint32_t opcode_offset = 0;  // in the fragment
  rx_relax_entry entry;
  expr_op op = EXPR_ILLEGAL;
  uint8_t resizes = 0;
  bool keeps_full_size = false;  // an immediate behind a displacement is never shortened
  // Flags do not change once the source is read. So the first sizing can note that the linker may
  // substitute the operand's symbol, which spares later passes a visit to that symbol.
  bool target_checked = false;
  bool target_overridable = false;
};

class rx_relaxer final : public frag_relaxer {
 public:
  rx_relaxer(symbol_table& symbols, const options& settings, diagnostics& diag)
      : symbols_(symbols), options_(settings), diag_(diag) {}

  int64_t estimate_size_before_relax(frag& fragment) override;
  int64_t relax_frag(frag& fragment, section_record& section, int64_t stretch) override;
  void convert_frag(frag& fragment, section_record& section) override;
  bool sized_by_own_section(const frag& fragment, const section_record& section) const override;
  std::array<const asm_symbol*, 2> symbols_read(const frag& fragment) const override;

 private:
  struct known_value {
    int64_t value;
    uint64_t symbol_part;
  };

  std::optional<known_value> frag_fix_value(rx_relaxable& insn, const section_record& section);
  unsigned branch_size(const frag& fragment, int64_t distance) const;
  unsigned wanted_size(const frag& fragment, const section_record& section, int64_t stretch);
  void convert_branch(frag& fragment, std::optional<known_value> target) const;
  static void convert_immediate(frag& fragment, int64_t value);

  symbol_table& symbols_;
  const options& options_;
  diagnostics& diag_;
};

}  // namespace marlkit::qs
