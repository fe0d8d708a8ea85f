// --split-by-reloc and --split-by-file: cuts output sections between their link orders.
#pragma once

#include "linker/diagnostics.h"
#include "linker/options.h"

namespace marlkit::vk {

void split_sections(linker_options& options, diagnostics& messages);

}  // namespace marlkit::vk
