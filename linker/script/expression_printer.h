// Expression trees as the map file shows them.
#pragma once

#include "linker/diagnostics.h"
#include "linker/script/expression.h"

namespace marlkit::vk {

// Writes to the map file, or to the standard error when there is none.
void exp_print_tree(const exp_node* tree, diagnostics& messages);

}  // namespace marlkit::vk
