// The ELF parts of a dump: the private headers of a file, and single symbols. Both append to `out`.
#pragma once

#include <string>

#include "objfile/core/object_file.h"

namespace marlkit {

// Program headers, the dynamic section and the version tables. False when one cannot be read.
[[nodiscard]] bool _oxl_elf_print_private_oxl_data(object_file& file, std::string& out);

void oxl_elf_print_symbol(const object_file& file, std::string& out, const symbol_record& symbol,
                          symbol_print_style style);

}  // namespace marlkit
