// Checks that the loaded files can be linked into the output.
#pragma once

#include "linker/diagnostics.h"
#include "linker/options.h"

namespace marlkit::vk {

// Also merges each compatible file's private data, such as its header flags, into the output.
void check_input_architectures(const linker_options& options, diagnostics& messages);

}  // namespace marlkit::vk
