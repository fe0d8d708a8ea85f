/*
 * Forwards a target's link operations to the ELF linker's functions; merging goes through the
 * section merger that the link's hash table owns.
 */
#include "objfile/elf/link/elf_link_target.h"

#include "objfile/elf/link/add_symbols.h"
#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/elf/link/garbage_collection.h"
#include "objfile/elf/link/kept_sections.h"

namespace marlkit {

bool elf_link_target::link_add_symbols(object_file& input, link_info_record& link) const {
  return elf32_generic_link_add_symbols(input, link);
}

void elf_link_target::section_already_linked(section_record& section,
                                             link_info_record& link) const {
  _oxl_elf_section_already_linked(section, link);
}

bool elf_link_target::gc_sections(object_file& output, link_info_record& link) const {
  return oxl_elf_gc_sections(output, link);
}

bool elf_link_target::merge_sections(object_file&, link_info_record& link) const {
  elf_link_hash_table* table = elf_hash_table(link);
  // Without an ELF hash table there is no merger to run, and that counts as success.
  return !table || table->merge_info.merge_sections(link);
}

}  // namespace marlkit
