// Sections that a link leaves out, and what becomes of the symbols in them.
#pragma once

#include "objfile/link/link_info.h"

namespace marlkit {

// Whether an output section is absent from the output file: never made, absolute, or removed.
bool is_removed_from_output(const object_file& output, const section_record* section);

// Moves each symbol of a removed output section to the most similar neighbour of that section,
// at the same address.
void _oxl_fix_excluded_sec_syms(object_file& output, link_info_record& info);

}  // namespace marlkit
