/*
 * Answers, for the relocations of one input section, which symbol or section each refers to and
 * whether that target was discarded. `for_section` loads the file's local symbols and the
 * section's relocations, and yields nothing if either fails. The offset query keeps its position
 * between calls, so a walk through the section with rising offsets passes over the relocations
 * once.
 */
#include "objfile/elf/link/reloc_cookie.h"

#include "objfile/elf/file_record.h"
#include "objfile/elf/link/input_data.h"

namespace marlkit {

std::optional<reloc_cookie> reloc_cookie::for_section(link_info_record& info,
                                                      section_record& section) {
  reloc_cookie cookie(*section.owner);
  const auto locals = elf_link_local_symbols(*section.owner);
  if (!locals) {
    info.callbacks->einfo("%P%X: can not read symbols: %E\n", {});
    return std::nullopt;
  }
  const auto relocs = _oxl_elf_link_read_relocs(section, cookie.unheld_relocs_);
  if (!relocs)
    return std::nullopt;
  cookie.locals_ = *locals;
  cookie.relocs_ = *relocs;
  return cookie;
}

reloc_target reloc_cookie::target_of(const elf_rela_record& reloc) const {
  const size_t index = reloc.symbol_index();
  if (index == 0)
    return {};
  // The binding is tested too, so an entry in the local range that is not local is looked up as a
  // global.
  if (index < locals_.size() && locals_[index].binding() == STB_LOCAL)
    return {.local = &locals_[index]};
  return {.entry = elf_link_entry_of(*file_, index)};
}

section_record* reloc_cookie::section_of(const elf_rela_record& reloc) const {
  const auto [entry, local] = target_of(reloc);
  if (local)
    return oxl_section_from_elf_index(*file_, local->st_shndx);
  if (entry && entry->is_defined())
    return entry->def_section;
  if (entry && entry->state == link_hash_common)
    return entry->common_section;
  return nullptr;
}

bool reloc_cookie::names_deleted_symbol(const elf_rela_record& reloc) const {
  const link_hash_entry* entry = target_of(reloc).entry;
  if (entry && !entry->is_defined())
    return false;
  const section_record* section = section_of(reloc);
  // Without a section, only a relocation with no symbol counts as deleted.
  return section ? section->is_discarded() : reloc.symbol_index() == 0;
}

// With relocations at 0, 8 and 16, asking for 8 stops at the second and asking for 12 then stops
// at the third, which a query for 16 still finds. In an ordered file, a smaller offset asked later
// can be missed.
bool reloc_cookie::reloc_symbol_deleted_p(uint64_t offset) {
  // A producer that mixes up its symbols is not trusted to keep its relocations in order.
  const bool in_order = !elf_data(*file_).input.bad_symtab;
  if (!in_order)
    position_ = 0;

  for (; position_ < relocs_.size(); ++position_) {
    const elf_rela_record& reloc = relocs_[position_];
    if (reloc.r_offset == offset)
      return names_deleted_symbol(reloc);
    if (in_order && reloc.r_offset > offset)
      break;
  }
  return false;
}

}  // namespace marlkit
