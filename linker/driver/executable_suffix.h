// The copy of the output that --force-exe-suffix asks for.
#pragma once

#include <string>

#include "linker/diagnostics.h"

namespace marlkit::vk {

// Copies the file to its name plus ".exe", unless it ends in ".exe" or ".dll". A failure is
// reported and leaves no copy.
[[nodiscard]] bool copy_with_executable_suffix(const std::string& name, diagnostics& messages);

}  // namespace marlkit::vk
