// C++ virtual tables in section garbage collection: a slot that no call uses does not keep its
// function. A back end whose objects describe their tables records them here.
#pragma once

#include <cstdint>
#include <vector>

#include "objfile/elf/link/elf_link_hash_table.h"

namespace marlkit {

struct elf_vtable_info {
  std::vector<bool> used;  // by slot
  bool inheritance_known = false;
  const elf_link_hash_entry* parent = nullptr;
  bool propagated = false;
};

// Records that the table defined at this offset of the section derives from `parent`, or, when
// that is null, from nothing.
[[nodiscard]] bool oxl_elf_gc_record_vtinherit(section_record& section,
                                               const elf_link_hash_entry* parent, uint64_t offset);

// Records that code in `file` calls through the slot at this offset of the table.
void oxl_elf_gc_record_vtentry(object_file& file, elf_link_hash_entry& table, uint64_t offset);

// Clears the relocations of the slots that are used neither in a table nor in its ancestors.
[[nodiscard]] bool elf_gc_prune_virtual_tables(elf_link_hash_table& table);

}  // namespace marlkit
