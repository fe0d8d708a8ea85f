// Reads MRI linker scripts, which have one command on each line.
#pragma once

#include "linker/script/mri_script.h"
#include "linker/script/parse_context.h"

namespace marlkit::vk {

// Parses the scanner's present source to its end and draws the tree.
void parse_mri_script(parse_context& context, mri_script& script);

}  // namespace marlkit::vk
