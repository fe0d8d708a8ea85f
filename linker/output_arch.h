// The choice of the output's architecture by name.
#pragma once

#include <string_view>

#include "linker/diagnostics.h"
#include "linker/options.h"

namespace marlkit::vk {

// A name that the library does not know selects `fallback`; without a known fallback it is fatal.
void vkfile_set_output_arch(linker_options& options, diagnostics& messages, std::string_view name,
                            architecture fallback = architecture::unknown);

}  // namespace marlkit::vk
