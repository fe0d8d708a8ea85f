// Reads the linker's command line.
#pragma once

#include <span>
#include <string>

#include "linker/driver/link_job.h"

namespace marlkit::vk {

// These two look ahead for what has to be known before the options can be read.
void refuse_sysroot(std::span<const std::string> arguments, diagnostics& messages);
std::string emulation_name(std::span<const std::string> arguments, diagnostics& messages);

// Acts on each option and input in turn. The first argument is the program's name.
void parse_args(link_job& job, std::span<const std::string> arguments);

}  // namespace marlkit::vk
