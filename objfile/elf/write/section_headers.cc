#include "objfile/elf/write/section_headers.h"

#include "objfile/core/link_order.h"
#include "objfile/elf/file_record.h"

namespace marlkit {
namespace {

// A type that the assembler or an input gave stays, unless it would lose the section's contents.
void choose_type(elf_shdr_record& header, const section_record& section) {
  const uint32_t wanted =
      section.has(GROUP) ? SHT_GROUP : oxl_elf_get_default_section_type(section.flags);
  if (header.sh_type == SHT_NULL) {
    header.sh_type = wanted;
  } else if (header.sh_type == SHT_NOBITS && wanted == SHT_PROGBITS && section.has(ALLOC)) {
    oxl_report("warning: section `%A' type changed to PROGBITS", section);
    header.sh_type = wanted;
  }
}

void set_version_count(elf_shdr_record& header, size_t count) {
  header.sh_entsize = 0;
  if (header.sh_info == 0)
    header.sh_info = count;
  else
    oxl_assert(count == 0 || header.sh_info == count);
}

void set_entry_size(const object_file& file, elf_shdr_record& header) {
  switch (header.sh_type) {
    case SHT_HASH:
    case SHT_GNU_HASH: header.sh_entsize = elf_class_ops::hash_entry_size; break;
    case SHT_DYNSYM: header.sh_entsize = elf_class_ops::sym_size; break;
    case SHT_DYNAMIC: header.sh_entsize = elf_class_ops::dyn_size; break;
    case SHT_GNU_versym: header.sh_entsize = elf_class_ops::versym_size; break;
    case SHT_GROUP: header.sh_entsize = group_entry_size; break;
    case SHT_GNU_verdef: set_version_count(header, elf_data(file).verdefs.size()); break;
    case SHT_GNU_verneed: set_version_count(header, elf_data(file).verrefs.size()); break;
    case SHT_RELA:
      if (elf_hooks(file).may_use_rela)
        header.sh_entsize = elf_class_ops::rela_size;
      break;
    case SHT_REL:
      if (elf_hooks(file).may_use_rel)
        header.sh_entsize = elf_class_ops::rel_size;
      break;
    default: break;
  }
}

void add_flags(elf_shdr_record& header, const section_record& section) {
  if (section.has(ALLOC))
    header.sh_flags |= SHF_ALLOC;
  if (!section.has(READONLY))
    header.sh_flags |= SHF_WRITE;
  if (section.has(CODE))
    header.sh_flags |= SHF_EXECINSTR;
  if (section.has(MERGE)) {
    header.sh_flags |= section.has(STRINGS) ? SHF_MERGE | SHF_STRINGS : SHF_MERGE;
    header.sh_entsize = section.entsize;
  }
  if (!section.has(GROUP) && elf_data(section).group_name())
    header.sh_flags |= SHF_GROUP;
  if (section.has(THREAD_LOCAL))
    header.sh_flags |= SHF_TLS;
}

// A link gives thread-local space size 0, as it takes no addresses; its pieces tell the true size.
void size_thread_local_space(elf_shdr_record& header, const section_record& section) {
  if (section.size != 0 || section.has(CONTENTS) || section.link_orders.empty())
    return;
  const link_order& last = section.link_orders.back();
  header.sh_size = last.offset + last.size;
  if (header.sh_size != 0)
    header.sh_type = SHT_NOBITS;
}

}  // namespace

void elf_fake_sections(object_file& file, section_record& section) {
  elf_section_record& elf_section = elf_data(section);
  elf_shdr_record& header = *elf_section.this_hdr;
  header.sh_name = elf_data(file).output.shstrtab_builder->add(section.name);
  header.sh_addr = has_elf_address(section) ? section.vma : 0;
  header.sh_offset = 0;
  header.sh_size = section.size;
  header.sh_link = SHN_UNDEF;
  header.sh_addralign = low_bits(section.alignment_power) + 1;
  header.section = &section;
  header.contents = {};
  choose_type(header, section);
  set_entry_size(file, header);
  add_flags(header, section);
  if (section.has(THREAD_LOCAL))
    size_thread_local_space(header, section);
  if (section.has(RELOC)) {
    if (!elf_section.rel_hdr)
      elf_section.rel_hdr = file.section_arena().make<elf_shdr_record>();
    _oxl_elf_init_reloc_shdr(file, *elf_section.rel_hdr, section,
                             section.uses_rela ? reloc_flavour::rela : reloc_flavour::rel);
    // A link makes room for the relocations of the other kind, where its inputs have both.
    if (elf_shdr_record* second = elf_section.rel_hdr2())
      _oxl_elf_init_reloc_shdr(file, *second, section,
                               section.uses_rela ? reloc_flavour::rel : reloc_flavour::rela);
  }
}

void _oxl_elf_init_reloc_shdr(object_file& file, elf_shdr_record& header,
                              const section_record& section, reloc_flavour flavour) {
  const bool is_rela = flavour == reloc_flavour::rela;
  const std::string_view name = file.arena.copy(concat({is_rela ? ".rela" : ".rel", section.name}));
  header = {.sh_name = elf_data(file).output.shstrtab_builder->add(name),
            .sh_type = is_rela ? SHT_RELA : SHT_REL,
            .sh_addralign = elf_class_ops::file_align,
            .sh_entsize = is_rela ? elf_class_ops::rela_size : elf_class_ops::rel_size};
}

bool wants_symbol_table(const object_file& file, const link_info_record* link) {
  return file.symbol_count > 0 || (!link && file.has(HAS_RELOC) && !is_linked_file(file));
}

}  // namespace marlkit
