// Sections with SHF_LINK_ORDER, which must come in the order of the sections that they describe.
#pragma once

#include "objfile/link/link_info.h"

namespace marlkit {

// Sorts and places the inputs of an output section that holds such sections. It must then hold
// nothing else.
[[nodiscard]] bool elf_order_linked_sections(section_record& output_section);

}  // namespace marlkit
