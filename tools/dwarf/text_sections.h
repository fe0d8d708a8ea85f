// The dumps of the sections that hold mostly text: public names, strings and macros.
#pragma once

#include "tools/dwarf/dump_context.h"

namespace marlkit::dwarf_dump {

// Also serves .debug_pubtypes, which has the same layout.
void display_debug_pubnames(dump_context& context, debug_section& section);
void display_debug_str(dump_context& context, debug_section& section);
void display_debug_macinfo(dump_context& context, debug_section& section);

}  // namespace marlkit::dwarf_dump
