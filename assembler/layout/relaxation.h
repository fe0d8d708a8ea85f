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

// Asks for the records that sizing and converting the section's fragments read: first those that
// they name, then, once these have arrived, those that these lead to. Hints only.
//
// A walk over the fragments of one long section goes further: it first asks for the fragment itself
// and then for the record that its maker keeps with it, each of which the next stage reads.
enum class prefetch_stage : uint8_t { fragment, data, named, linked };
void prefetch_frag_inputs(const write_out& job, const section_info& whole, prefetch_stage stage);
// The same for one fragment.
void prefetch_one_frag(const write_out& job, const frag& fragment, prefetch_stage stage);

// A section of a function or two takes less time to lay out than its symbols take to arrive from
// memory. So a walk over `count` sections, now at `at`, asks for the inputs of one two steps ahead,
// and for what these lead to when it is one step ahead. `section_at` gives the section at an index,
// or null for one that the walk is going to pass over.
template <class Lookup>
void prefetch_frag_inputs_ahead(const write_out& job, size_t at, size_t count, Lookup section_at) {
  if (at + 2 < count) {
    if (const section_info* whole = section_at(at + 2))
      prefetch_frag_inputs(job, *whole, prefetch_stage::named);
  }
  if (at + 1 < count) {
    if (const section_info* whole = section_at(at + 1))
      prefetch_frag_inputs(job, *whole, prefetch_stage::linked);
  }
}

// Who sizes and converts a fragment of this kind, other than the layout itself.
frag_relaxer& relaxer_for(const write_out& job, frag_kind kind);

// How often an alignment's pattern goes into `padding` bytes. A remainder is an error.
uint64_t whole_patterns(const frag& fragment, uint64_t padding, diagnostics& diag);

}  // namespace marlkit::qs
