// Writes the collected lines into .debug_line and, unless the source brought its own .debug_info,
// a compilation unit that describes the assembly.
#pragma once

#include "assembler/debug/dwarf_line_table.h"
#include "assembler/diagnostics.h"
#include "assembler/expr/symbol_table.h"
#include "assembler/layout/hooks.h"
#include "assembler/layout/section_table.h"
#include "assembler/options.h"
#include "objfile/core/object_file.h"

namespace marlkit::qs {

// Where the debugging sections go; everything is borrowed.
struct dwarf_output {
  object_file& output;
  section_table& sections;
  symbol_table& symbols;
  target_hooks& target;
  const options& settings;
  diagnostics& diag;
};

// After the last input, before the subsections are closed.
void dwarf2_finish(const dwarf_line_table& lines, const dwarf_output& out);

}  // namespace marlkit::qs
