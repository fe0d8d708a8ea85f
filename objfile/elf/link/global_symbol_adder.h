// Resolves the global symbols of one ELF object against what the link already knows.
#pragma once

#include "objfile/link/link_info.h"

namespace marlkit {

// Also fills the file's `sym_hashes`.
[[nodiscard]] bool elf_link_add_global_symbols(object_file& file, link_info_record& info);

}  // namespace marlkit
