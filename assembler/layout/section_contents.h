// From relaxed fragments to the size and the bytes of a section.
#pragma once

#include "assembler/layout/object_writer.h"

namespace marlkit::qs {

// Turns every fragment into a fill that keeps its address itself (see frag::settle_address), and
// sets the section's size and flags.
void size_seg(const write_out& job, section_info& whole);

// Hands the bytes to the library.
void write_contents(const write_out& job, const section_info& whole);

}  // namespace marlkit::qs
