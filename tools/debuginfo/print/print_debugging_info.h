// Prints the debugging information of an object file.
#pragma once

#include <cstdio>

#include "objfile/core/object_file.h"
#include "tools/debuginfo/context.h"

namespace marlkit::debuginfo {

enum class print_style { declarations, tags };

// For tags, the file and its symbols supply the functions' line numbers.
[[nodiscard]] bool print_debugging_info(FILE* output, debug_context& context, object_file& file,
                                        symbol_span symbols, demangling_style demangling,
                                        print_style style);

}  // namespace marlkit::debuginfo
