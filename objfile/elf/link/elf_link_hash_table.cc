/*
 * Creates the ELF hash table in the output's arena and carries types and reference flags from one
 * entry to another.
 */
#include "objfile/elf/link/elf_link_hash_table.h"

namespace marlkit {

link_hash_table* _oxl_elf_link_hash_table_create(object_file& output) {
  return output.arena.make<elf_link_hash_table>();
}

void _oxl_elf_copy_link_hash_symbol_type(link_hash_entry& to, const link_hash_entry& from) {
  as_elf_entry(to).elf_type = as_elf_entry(&from)->elf_type;
}

void _oxl_elf_link_hash_copy_indirect(elf_link_hash_entry& target,
                                      const elf_link_hash_entry& alias) {
  // The flags are merged, so the target keeps what it had.
  target.referenced_by_object |= alias.referenced_by_object;
  target.referenced_strongly |= alias.referenced_strongly;
}

bool _oxl_elf_symbol_refs_local_p(const elf_link_hash_entry* entry) {
  // Visibility alone settles a hidden or internal symbol, even while it is undefined.
  return !entry || entry->visibility() == STV_HIDDEN || entry->visibility() == STV_INTERNAL ||
         entry->defined_by_object || entry->state == link_hash_defined;
}

}  // namespace marlkit
