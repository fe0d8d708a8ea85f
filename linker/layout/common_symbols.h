// Gives storage to the symbols that are still common when all inputs have been read.
#pragma once

#include "linker/diagnostics.h"
#include "linker/options.h"

namespace marlkit::vk {

// Lists them in the map file too.
void allocate_common_symbols(linker_options& options, diagnostics& messages);

}  // namespace marlkit::vk
