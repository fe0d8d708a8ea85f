// From a place in an ELF file to a place in its source, by the best information that the file has.
#pragma once

#include "objfile/core/object_file.h"

namespace marlkit {

// Tries the debugging information and then the function symbols, which give no line.
std::optional<source_line> _oxl_elf_find_nearest_line(object_file& file, section_record& section,
                                                      symbol_span symbols, uint64_t offset);

// Where a symbol is declared, by DWARF 2 or 3.
std::optional<source_line> _oxl_elf_find_line(object_file& file, symbol_span symbols,
                                              const symbol_record& symbol);

// After a nearest line has been found: the call by which its function was inlined, if it was.
std::optional<source_line> _oxl_elf_find_inliner_info(object_file& file);

}  // namespace marlkit
