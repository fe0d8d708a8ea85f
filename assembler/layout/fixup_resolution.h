// Settles the fixups once all values are final: what can be worked out goes into the bytes, and
// the rest is made ready to become relocations.
#pragma once

#include "assembler/layout/object_writer.h"

namespace marlkit::qs {

// Points fixups past equates and aliases, at the symbols that those stand for. A fixup on a label
// keeps naming the label, never its section.
void adjust_reloc_syms(const write_out& job, const section_info& whole);

void fix_segment(const write_out& job, section_info& whole);

// Whether the fixup must go to the linker even though its symbol's value is known.
bool generic_force_reloc(const fixup& fix);

}  // namespace marlkit::qs
