// Turns the laid-out statements into link orders and has the output's target carry them out.
#pragma once

#include "linker/diagnostics.h"
#include "linker/layout/output_sections.h"
#include "linker/options.h"
#include "linker/script/link_script.h"

namespace marlkit::vk {

// A failed final link ends the run.
void vkwrite(link_script& script, const output_sections& sections, linker_options& options,
             diagnostics& messages);

}  // namespace marlkit::vk
