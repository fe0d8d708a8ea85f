// Gives every fragment its address, by resizing the variable tails until nothing moves any more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "assembler/layout/object_writer.h"

namespace marlkit::qs {

// The sections, in the output's order; their subsections must have been joined. The fragments read
// their addresses from runs that are made in `runs`, until size_seg settles them. A layout that
// never settles is fatal.
void relax_sections(const write_out& job, std::span<section_info* const> sections, arena& runs);

// Who sizes and converts a fragment of this kind, other than the layout itself.
frag_relaxer& relaxer_for(const write_out& job, frag_kind kind);

// How often an alignment's pattern goes into `padding` bytes. A remainder is an error.
uint64_t whole_patterns(const frag& fragment, uint64_t padding, diagnostics& diag);

}  // namespace marlkit::qs
