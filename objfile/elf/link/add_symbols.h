// Enters the global symbols of ELF inputs into a link, whatever the format of its output.
#pragma once

#include "objfile/link/link_info.h"

namespace marlkit {

// An object's symbols, or those of the members of an archive that the link has need of.
[[nodiscard]] bool oxl_elf_link_add_symbols(object_file& file, link_info_record& info);

// The same for a machine without a back end: an object with relocations is refused.
[[nodiscard]] bool elf32_generic_link_add_symbols(object_file& file, link_info_record& info);

}  // namespace marlkit
