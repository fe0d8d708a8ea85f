// Finds a file's debugging information, in whichever format it is, and reads it into a model.
#pragma once

#include <memory>

#include "objfile/core/object_file.h"
#include "tools/debuginfo/context.h"

namespace marlkit::debuginfo {

enum class when_absent { report, stay_silent };

// Null when there is none, or after a reader's report. The model may refer to the names of the
// file's symbols.
[[nodiscard]] std::unique_ptr<debug_context> read_debugging_info(object_file& file,
                                                                 symbol_span symbols,
                                                                 when_absent absence);

}  // namespace marlkit::debuginfo
