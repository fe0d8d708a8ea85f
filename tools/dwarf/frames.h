// The dump of .debug_frame and .eh_frame: instruction by instruction, or interpreted as a table.
#pragma once

#include "tools/dwarf/dump_context.h"

namespace marlkit::dwarf_dump {

void display_debug_frames(dump_context& context, debug_section& section);

}  // namespace marlkit::dwarf_dump
