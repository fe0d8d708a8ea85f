// The listing that ends a map file: discarded sections, memory regions and the statement tree.
#pragma once

#include "linker/diagnostics.h"
#include "linker/options.h"
#include "linker/script/expression_evaluator.h"
#include "linker/script/link_script.h"

namespace marlkit::vk {

// Writes to the map file, once the output has been written.
void lang_map(link_script& script, exp_evaluator& evaluator, const linker_options& options,
              diagnostics& messages);

}  // namespace marlkit::vk
