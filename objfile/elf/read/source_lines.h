// From a place in an ELF file to a place in its source, by the best information that the file has.
#pragma once

#include "objfile/core/object_file.h"

namespace marlkit {

// Tries the debugging information and then the function symbols, which give no line.
std::optional<source_line> _oxl_elf_find_nearest_line(object_file& file, section_record& section,
                                                      symbol_span symbols, uint64_t offset);

}  // namespace marlkit
