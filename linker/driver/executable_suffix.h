// The copy of the output that --force-exe-suffix asks for.
#pragma once

#include <optional>
#include <string>

#include "linker/diagnostics.h"

namespace marlkit::vk {

// The output's name plus ".exe"; none when it ends in ".exe" or ".dll" already.
std::optional<std::string> executable_copy_name(const std::string& name);

// Copies the file. A failure is reported and leaves no copy.
[[nodiscard]] bool copy_output(const std::string& name, const std::string& copy_name,
                               diagnostics& messages);

}  // namespace marlkit::vk
