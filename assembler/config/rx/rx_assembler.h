// Assembles RX instruction statements into the current section.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "assembler/config/rx/insn_image.h"
#include "assembler/config/rx/instruction_parser.h"
#include "assembler/debug/dwarf_line_table.h"
#include "assembler/diagnostics.h"
#include "assembler/expr/expression_parser.h"
#include "assembler/expr/symbol_table.h"
#include "assembler/input/instruction_assembler.h"
#include "assembler/input/line_cursor.h"
#include "assembler/layout/fixup_table.h"
#include "assembler/layout/section_table.h"
#include "assembler/options.h"

namespace marlkit::qs {

// Apart from the parser and the respellings it holds only references, so the objects behind them
// must outlive it.
class rx_assembler final : public instruction_assembler {
 public:
  rx_assembler(line_cursor& cursor, expression_parser& expressions, symbol_table& symbols,
               section_table& sections, fixup_table& fixups, dwarf_line_table& lines,
               symbol_assigner& assigner, const options& settings, diagnostics& diag);

  // Anonymous labels become local labels.
  std::span<const respelled_char> md_start_line(std::string_view text) override;
  void md_assemble(std::string_view statement) override;

 private:
  bool assemble_vendor_definition(std::string_view statement);
  void emit(const rx_insn_image& image);
  // The relaxer keeps a pointer to the operand's fixup and rewrites its place, size and code in
  // convert_frag, so operand_fixup must stay at the same address until then.
  void end_with_relaxable(const rx_insn_image& image, uint32_t start, fixup& operand_fixup);
  // Returns a pointer, while end_with_relaxable takes a reference, so null has to be ruled out
  // before the result is passed on.
  fixup* make_fixups(const rx_insn_image& image, frag& fragment, uint32_t start);

  line_cursor& cursor_;
  symbol_table& symbols_;
  section_table& sections_;
  fixup_table& fixups_;
  dwarf_line_table& lines_;
  symbol_assigner& assigner_;
  const options& options_;
  diagnostics& diag_;
  instruction_parser parser_;
  // A span owns nothing, so what md_start_line returns needs storage that outlasts the call, as a
  // member does.
  std::vector<respelled_char> respellings_;  // of the current line
};

}  // namespace marlkit::qs
