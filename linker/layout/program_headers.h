// Hands the segments that PHDRS declares, with their sections, to the output file.
#pragma once

#include "linker/script/link_context.h"

namespace marlkit::vk {

void record_program_headers(const link_context& link);

}  // namespace marlkit::vk
