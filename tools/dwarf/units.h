// The dumps of .debug_info, .debug_types and .debug_abbrev, and the record of a file's units that
// other dumps rely on.
#pragma once

#include <cstdint>

#include "tools/dwarf/dump_context.h"

namespace marlkit::dwarf_dump {

void display_debug_info(dump_context& context, debug_section& section);
void display_debug_types(dump_context& context, debug_section& section);
void display_debug_abbrev(dump_context& context, debug_section& section);

// Fills the context's `debug_information`, unless that has been done or has failed before.
bool load_debug_info(dump_context& context);
// The same, with a warning on failure that `section` cannot be shown.
[[nodiscard]] bool require_debug_info(dump_context& context, const debug_section& section);

// Warns if the units are known and `section` names as one an offset at which none starts.
void check_unit_offset(const dump_context& context, const debug_section& section, uint64_t offset);

}  // namespace marlkit::dwarf_dump
