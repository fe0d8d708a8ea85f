// Reads a linker script: the commands that stand outside all braces.
#pragma once

#include "linker/script/parse_context.h"

namespace marlkit::vk {

// Parses the scanner's present source to its end.
void parse_script_file(parse_context& context);

}  // namespace marlkit::vk
