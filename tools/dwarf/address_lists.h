// The dumps of the sections that hold lists of address ranges.
#pragma once

#include "tools/dwarf/dump_context.h"

namespace marlkit::dwarf_dump {

void display_debug_aranges(dump_context& context, debug_section& section);
void display_debug_ranges(dump_context& context, debug_section& section);
void display_debug_loc(dump_context& context, debug_section& section);

}  // namespace marlkit::dwarf_dump
