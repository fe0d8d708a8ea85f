// Prints DWARF location expressions.
#pragma once

#include <cstdint>

#include "support/bytes.h"
#include "tools/dwarf/debug_section.h"

namespace marlkit::dwarf_dump {

// Prints the operations of `expression`, a block of `section`, and tells whether any of them uses
// the frame base. The targets of calls are offsets from `unit_offset`.
bool decode_location_expression(debug_section& section, byte_span expression, unsigned pointer_size,
                                uint64_t unit_offset);

// The same in brackets, with a remark if it uses a frame base that its function does not have.
void display_location(debug_section& section, byte_span expression, unsigned pointer_size,
                      uint64_t unit_offset, bool have_frame_base);

}  // namespace marlkit::dwarf_dump
