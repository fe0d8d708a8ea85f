// Reads the commands that declare memory regions and program headers, from the opening brace on.
#pragma once

#include "linker/script/parse_context.h"

namespace marlkit::vk {

void parse_memory(parse_context& context);
void parse_phdrs(parse_context& context);

}  // namespace marlkit::vk
