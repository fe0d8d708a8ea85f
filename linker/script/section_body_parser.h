// Reads the statements between the braces of an output section.
#pragma once

#include "linker/script/parse_context.h"

namespace marlkit::vk {

// Stops before the first token that begins no statement.
void parse_section_statements(parse_context& context);

}  // namespace marlkit::vk
