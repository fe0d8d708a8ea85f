// The last checks of a layout.
#pragma once

#include "linker/diagnostics.h"
#include "linker/script/memory_region.h"
#include "objfile/core/object_file.h"

namespace marlkit::vk {

// Reports sections whose load addresses overlap, and by how much each full region overflowed.
void check_section_addresses(const object_file& output, const memory_region_list& regions,
                             diagnostics& messages);

// Ends the link at a section that a 32-bit ELF file cannot describe.
void check_address_space(const object_file& output, diagnostics& messages);

}  // namespace marlkit::vk
