// Leaves out of a link the input sections that nothing kept refers to.
#pragma once

#include "objfile/link/link_info.h"

namespace marlkit {

// The roots are the sections flagged KEEP and those that define a name of `gc_symbol_list`.
// Symbols of removed sections become local. A back end that cannot do this only warns.
[[nodiscard]] bool oxl_elf_gc_sections(object_file& output, link_info_record& info);

}  // namespace marlkit
