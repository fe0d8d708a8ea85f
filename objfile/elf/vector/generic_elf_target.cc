#include "objfile/elf/vector/generic_elf_target.h"

namespace marlkit {

const reloc_kind* generic_elf_target::reloc_type_lookup(const object_file& file,
                                                        reloc_code code) const {
  return oxl_default_reloc_type_lookup(file, code);
}

}  // namespace marlkit
