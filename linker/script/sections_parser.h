// Reads the SECTIONS command: output sections, overlays and what stands between them.
#pragma once

#include "linker/script/parse_context.h"

namespace marlkit::vk {

// From the opening brace on.
void parse_sections(parse_context& context);

// Reads an ENTRY, PROVIDE or ASSERT, which may stand inside SECTIONS or outside; false when the
// next token is none of them.
bool parse_statement_anywhere(parse_context& context);

}  // namespace marlkit::vk
