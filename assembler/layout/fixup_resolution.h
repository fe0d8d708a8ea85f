// Settles the fixups once all values are final: what can be worked out goes into the bytes, and
// the rest is made ready to become relocations.
#pragma once

#include <span>

#include "assembler/layout/object_writer.h"

namespace marlkit::qs {

// Points fixups past equates and aliases, at the symbols that those stand for. A fixup on a label
// keeps naming the label, never its section.
void adjust_reloc_syms(const write_out& job, std::span<section_info* const> sections);

// Applies what can be applied, and counts in each section the fixups left for relocations.
void fix_segments(const write_out& job, std::span<section_info* const> sections);

// Whether the fixup must go to the linker even though its symbol's value is known.
bool generic_force_reloc(const fixup& fix);

}  // namespace marlkit::qs
