// The write-out: turns the fragments, symbols and fixups of a finished assembly into the sections,
// symbol table and relocations of the output, which the library writes when the file is closed.
#pragma once

#include "assembler/diagnostics.h"
#include "assembler/expr/symbol_table.h"
#include "assembler/layout/fixup_table.h"
#include "assembler/layout/hooks.h"
#include "assembler/layout/section_table.h"
#include "assembler/options.h"
#include "objfile/core/object_file.h"

namespace marlkit::qs {

// All that takes part; everything is borrowed.
struct write_out {
  object_file& output;
  symbol_table& symbols;
  section_table& sections;
  fixup_table& fixups;
  target_hooks& target;
  object_format_hooks& format_hooks;
  frag_relaxers relaxers;
  const options& settings;
  diagnostics& diag;
};

// After section_table::subsegs_finish. With errors it stops short of symbols and contents.
void write_object_file(const write_out& job);

}  // namespace marlkit::qs
