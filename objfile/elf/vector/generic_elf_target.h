// The vectors for ELF files of machines that no back end serves. The registry owns one
// `generic_elf_targets`, whose two vectors share its hooks.
#pragma once

#include "objfile/elf/vector/elf_target.h"

namespace marlkit {

class generic_elf_target : public elf_target {
 public:
  using elf_target::elf_target;

  const reloc_kind* reloc_type_lookup(const object_file& file, reloc_code code) const override;
  bool link_add_symbols(object_file& input, link_info_record& link) const override;
};

struct generic_elf_targets {
  elf_target_hooks hooks;
  generic_elf_target little{{"elf32-little", byte_order::little}, hooks, &big};
  generic_elf_target big{{"elf32-big", byte_order::big}, hooks, &little};
};

}  // namespace marlkit
