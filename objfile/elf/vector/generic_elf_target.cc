#include "objfile/elf/vector/generic_elf_target.h"

#include "objfile/elf/link/add_symbols.h"

namespace marlkit {

const reloc_kind* generic_elf_target::reloc_type_lookup(const object_file& file,
                                                        reloc_code code) const {
  return oxl_default_reloc_type_lookup(file, code);
}

bool generic_elf_target::link_add_symbols(object_file& input, link_info_record& link) const {
  return elf32_generic_link_add_symbols(input, link);
}

}  // namespace marlkit
