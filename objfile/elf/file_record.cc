/*
 * Manages the ELF records attached to files and sections, and translates between sections and ELF
 * section indexes. Lookup by index goes through the file's header table, while the reverse reads
 * the index stored in the section's own record.
 */
#include "objfile/elf/file_record.h"

#include "objfile/elf/target_base.h"

namespace marlkit {

void oxl_elf_allocate_object(object_file& file) {
  file.format_data = std::make_unique<elf_file_record>();
}

elf_section_record* oxl_elf_new_section_record(object_file& file) {
  arena& storage = file.section_arena();
  elf_section_record* record = storage.make<elf_section_record>();
  // While a section is being made from a stored header, the record points at that header instead
  // of copying it, so both see the same changes.
  elf_shdr_record* being_read =
      has_elf_data(file) ? elf_data(file).input.header_of_next_section : nullptr;
  record->this_hdr = being_read ? being_read : storage.make<elf_shdr_record>();
  return record;
}

const elf_target_hooks& elf_hooks(const object_file& file) {
  return static_cast<const elf_target_base*>(file.target)->hooks;
}

elf_class_ops elf_class(const object_file& file) {
  const elf_target_hooks& hooks = elf_hooks(file);
  return {.order = file.header_order(),
          .sign_extend_vma = hooks.sign_extend_vma,
          .zero_p_paddr = hooks.zero_p_paddr};
}

section_record* oxl_section_from_elf_index(const object_file& file, uint32_t index) {
  const elf_file_record& elf = elf_data(file);
  return index < elf.section_count() ? elf.section_headers[index]->section : nullptr;
}

uint32_t _oxl_elf_section_from_oxl_section(const section_record& section) {
  // Index 0 means that none was assigned, so such a section falls through to the pseudo-section
  // tests, and an ordinary one ends as SHN_BAD.
  if (has_elf_data(section) && elf_data(section).this_idx != 0)
    return elf_data(section).this_idx;
  if (section.is_absolute())
    return SHN_ABS;
  if (section.is_common())
    return SHN_COMMON;
  if (section.is_undefined())
    return SHN_UNDEF;
  return oxl_fail(library_error::nonrepresentable_section, SHN_BAD);
}

}  // namespace marlkit
