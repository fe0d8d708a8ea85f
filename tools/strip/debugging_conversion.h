// The copy mode's --debugging: writes the input's debugging information anew, in the format that
// suits the output.
#pragma once

#include "objfile/core/object_file.h"
#include "tools/debuginfo/context.h"

namespace marlkit::strip {

// Makes sections and fills them at once, so every other section must exist by now, and the
// symbols must be set.
[[nodiscard]] bool write_debugging_info(object_file& output, debuginfo::debug_context& model);

}  // namespace marlkit::strip
