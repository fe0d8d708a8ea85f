// Relaxation: once addresses are known, instructions that the assembler had to make long are
// shortened. The section's contents, relocations and symbols are edited where the link holds them.
#pragma once

#include <optional>

#include "objfile/link/link_info.h"

namespace marlkit {

// One pass over one input section. Whether another is wanted; nothing when it cannot be read.
[[nodiscard]] std::optional<bool> elf32_rx_relax_section(section_record& section,
                                                         link_info_record& link);

}  // namespace marlkit
