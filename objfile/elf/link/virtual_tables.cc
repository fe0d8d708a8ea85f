#include "objfile/elf/link/virtual_tables.h"

#include <algorithm>

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/link/input_data.h"
#include "support/reversed.h"

namespace marlkit {
namespace {

constexpr uint64_t slot_size = elf_class_ops::file_align;

elf_vtable_info& vtable_of(object_file& file, elf_link_hash_entry& entry) {
  if (!entry.vtable_info)
    entry.vtable_info = file.arena.make<elf_vtable_info>();
  return *entry.vtable_info;
}

elf_vtable_info* parent_of(const elf_vtable_info& table) {
  return table.parent ? table.parent->vtable_info : nullptr;
}

// A call through a base class may land in the same slot of any derived class.
void propagate_use(elf_vtable_info& table) {
  std::vector<elf_vtable_info*> lineage;
  for (elf_vtable_info* step = &table; step && !step->propagated; step = parent_of(*step)) {
    step->propagated = true;
    lineage.push_back(step);
  }
  for (elf_vtable_info* child : reversed(lineage)) {
    const elf_vtable_info* parent = parent_of(*child);
    if (!parent)
      continue;
    child->used.resize(std::max(child->used.size(), parent->used.size()));
    for (size_t slot = 0; slot < parent->used.size(); ++slot)
      child->used[slot] = child->used[slot] || parent->used[slot];
  }
}

bool clear_unused_slots(const elf_link_hash_entry& entry) {
  const auto relocs = _oxl_elf_link_read_relocs(*entry.def_section);
  if (!relocs)
    return false;
  const std::vector<bool>& used = entry.vtable_info->used;
  for (elf_rela_record& reloc : *relocs) {
    const uint64_t offset = reloc.r_offset - entry.def_value;
    const uint64_t slot = offset / slot_size;
    if (offset < entry.symbol_size && !(slot < used.size() && used[slot]))
      reloc = {};
  }
  return true;
}

}  // namespace

bool oxl_elf_gc_record_vtinherit(section_record& section, const elf_link_hash_entry* parent,
                                 uint64_t offset) {
  object_file& file = *section.owner;
  for (link_hash_entry* entry : elf_data(file).link.sym_hashes) {
    if (entry && entry->is_defined() && entry->def_section == &section &&
        entry->def_value == offset) {
      elf_vtable_info& table = vtable_of(file, as_elf_entry(*entry));
      table.inheritance_known = true;
      table.parent = parent;
      return true;
    }
  }
  oxl_report("%B: %A+%lu: No symbol found for INHERIT", file, section, offset);
  return oxl_fail(library_error::invalid_operation);
}

void oxl_elf_gc_record_vtentry(object_file& file, elf_link_hash_entry& table, uint64_t offset) {
  std::vector<bool>& used = vtable_of(file, table).used;
  const size_t slot = offset / slot_size;
  used.resize(std::max(used.size(), slot + 1));
  used[slot] = true;
}

bool elf_gc_prune_virtual_tables(elf_link_hash_table& table) {
  const auto has_vtable = [](link_hash_entry& listed) {
    return as_elf_entry(listed.past_warning()).vtable_info != nullptr;
  };
  // Most links have none, and are spared the walk in table order, which reports come out in.
  if (!table.any_entry(has_vtable))
    return true;
  for (link_hash_entry* listed : table.entries()) {
    const elf_link_hash_entry& entry = as_elf_entry(listed->past_warning());
    if (!entry.vtable_info || !entry.vtable_info->inheritance_known || !entry.is_defined())
      continue;
    propagate_use(*entry.vtable_info);
    if (!clear_unused_slots(entry))
      return false;
  }
  return true;
}

}  // namespace marlkit
