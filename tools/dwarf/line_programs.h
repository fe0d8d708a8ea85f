// The dumps of .debug_line: raw, opcode by opcode, and decoded into rows.
#pragma once

#include "tools/dwarf/dump_context.h"

namespace marlkit::dwarf_dump {

void display_debug_lines(dump_context& context, debug_section& section);

}  // namespace marlkit::dwarf_dump
