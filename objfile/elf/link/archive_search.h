// Loads the members of an archive of ELF objects that define what a link still lacks.
#pragma once

#include "objfile/link/link_info.h"

namespace marlkit {

// Members are loaded in the order of the symbol index, pass after pass, until a pass brings no
// new undefined symbol.
[[nodiscard]] bool elf_link_add_archive_symbols(object_file& archive, link_info_record& info);

}  // namespace marlkit
