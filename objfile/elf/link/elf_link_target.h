// The link operations of the ELF vectors. As they stand they suit a machine without a back end,
// which is linked by generic means; a back end overrides the making of the hash table, the
// adding of symbols, the copying of their types and the final link with the ELF linker's.
#pragma once

#include "objfile/elf/target_base.h"

namespace marlkit {

class elf_link_target : public elf_target_base {
 public:
  using elf_target_base::elf_target_base;

  bool link_add_symbols(object_file& input, link_info_record& link) const override;
  void section_already_linked(section_record& section, link_info_record& link) const override;
  bool gc_sections(object_file& output, link_info_record& link) const override;
  bool merge_sections(object_file& output, link_info_record& link) const override;
};

}  // namespace marlkit
