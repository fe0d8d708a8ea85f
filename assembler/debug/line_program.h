// The contents of .debug_line: a header with the files, then one sequence for each section.
#pragma once

#include "assembler/debug/dwarf_line_table.h"
#include "assembler/debug/dwarf_sections.h"

namespace marlkit::qs {

// Writes into the current section.
void write_line_program(const dwarf_line_table& lines, const dwarf_output& out);

// The end of what the section's last subsection holds so far.
code_place end_of_code(section_table& sections, section_record& section);

}  // namespace marlkit::qs
