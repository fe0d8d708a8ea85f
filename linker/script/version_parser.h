// Reads version scripts and dynamic lists.
#pragma once

#include "linker/script/parse_context.h"

namespace marlkit::vk {

// These two parse the scanner's present source to its end.
void parse_version_script(parse_context& context);
void parse_dynamic_list(parse_context& context);

// The VERSION command of a linker script, from its opening brace on.
void parse_version_command(parse_context& context);

}  // namespace marlkit::vk
