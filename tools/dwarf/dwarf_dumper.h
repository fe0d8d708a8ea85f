// The way into the DWARF dumps. One dumper serves all the files of a run.
#pragma once

#include "objfile/core/object_file.h"
#include "tools/dwarf/dump_context.h"
#include "tools/dwarf/selection.h"

namespace marlkit::dwarf_dump {

class dwarf_dumper {
 public:
  explicit dwarf_dumper(dwarf_selection selection) { state_.selection = selection; }

  // Prints the selected sections in the file's order. `symbols` serve to relocate them.
  void dump_dwarf(object_file& file, symbol_span symbols);

 private:
  run_state state_;
};

}  // namespace marlkit::dwarf_dump
