#include "objfile/core/stab_entry.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/write/groups.h"
#include "objfile/elf/write/section_headers.h"
#include "objfile/elf/write/section_walk.h"
#include "objfile/link/link_info.h"

namespace marlkit {
namespace {

// With more headers than this, counted up to the symbol table, symbols get extended indexes.
constexpr uint32_t most_sections_without_extended_indexes = stored_shn_loreserve - 2;

class section_numberer {
 public:
  section_numberer(object_file& file, std::vector<section_record*>& sections,
                   const link_info_record* link)
      : file_(file),
        sections_(sections),
        elf_(elf_data(file)),
        names_(*elf_.output.shstrtab_builder),
        link_(link) {}

  bool run() {
    names_.clear_all_refs();
    elf_.section_headers = {&elf_.output.null_header};
    if (keeps_groups())
      number_groups();
    number_sections();
    number_tables();
    names_.finalize();
    elf_.file_header.e_shnum = elf_.section_count();

    if (!for_each_elf_section(sections_,
                              [&](section_record& section) { return link_section(section); }))
      return false;
    for (elf_shdr_record* header : elf_.section_headers)
      header->sh_name = names_.offset(header->sh_name);
    return true;
  }

 private:
  bool keeps_groups() const { return !link_ || link_->relocatable; }

  uint32_t number(elf_shdr_record& header) {
    names_.addref(header.sh_name);
    elf_.section_headers.push_back(&header);
    return elf_.section_count() - 1;
  }

  // A group's header must come before those of its members. One without members cannot be stored.
  void number_groups() {
    std::erase_if(sections_, [&](section_record* section) {
      elf_section_record& elf_section = elf_data(*section);
      if (elf_section.this_hdr->sh_type != SHT_GROUP)
        return false;
      const bool is_kept = !section->has(SECTION_LINKER_CREATED) &&
                           !surviving_group_members(file_, *section).empty();
      if (is_kept)
        elf_section.this_idx = number(*elf_section.this_hdr);
      else
        file_.sections.remove(*section);
      return !is_kept;
    });
  }

  void number_sections() {
    for_each_elf_section(sections_, [&](section_record& section) {
      elf_section_record& elf_section = elf_data(section);
      if (elf_section.this_hdr->sh_type != SHT_GROUP || !keeps_groups())
        elf_section.this_idx = number(*elf_section.this_hdr);
      elf_section.rel_idx = section.has(RELOC) ? number(*elf_section.rel_hdr) : 0;
      if (elf_shdr_record* second = elf_section.rel_hdr2())
        elf_section.relations->second_relocations.index = number(*second);
    });
  }

  void number_tables() {
    elf_.shstrtab_section = number(elf_.shstrtab_hdr);
    elf_.file_header.e_shstrndx = elf_.shstrtab_section;
    if (!wants_symbol_table(file_, link_))
      return;
    elf_.symtab_section = number(elf_.symtab_hdr);
    if (elf_.section_count() > most_sections_without_extended_indexes) {
      elf_.symtab_shndx_section = number(elf_.symtab_shndx_hdr);
      elf_.symtab_shndx_hdr.sh_name = names_.add(".symtab_shndx");
      elf_.symtab_shndx_hdr.sh_link = elf_.symtab_section;
    }
    elf_.strtab_section = number(elf_.strtab_hdr);
    elf_.symtab_hdr.sh_link = elf_.strtab_section;
  }

  bool link_section(section_record& section) {
    elf_section_record& elf_section = elf_data(section);
    for (const uint32_t index : {elf_section.rel_idx, elf_section.rel_idx2()}) {
      if (index != 0) {
        elf_.section_headers[index]->sh_link = elf_.symtab_section;
        elf_.section_headers[index]->sh_info = elf_section.this_idx;
      }
    }
    if ((elf_section.this_hdr->sh_flags & SHF_LINK_ORDER) && !link_to_ordering_section(section))
      return false;
    link_by_type(section);
    return true;
  }

  bool link_to_ordering_section(section_record& section) {
    const section_record* linked = elf_data(section).linked_to();
    if (!linked) {
      oxl_report("%B: warning: sh_link not set for section `%A'", file_, section);
      return true;
    }
    if (link_ && linked->is_discarded()) {
      oxl_report("%B: sh_link of section `%A' points to discarded section `%A' of `%B'", file_,
                 section, *linked, *linked->owner);
      linked = linked->kept_section;
      if (!linked)
        return oxl_fail(library_error::bad_value);
    }
    if (!linked->output_section || !has_elf_data(*linked->output_section)) {
      oxl_report("%B: sh_link of section `%A' points to removed section `%A' of `%B'", file_,
                 section, *linked, *linked->owner);
      return oxl_fail(library_error::bad_value);
    }
    elf_data(section).this_hdr->sh_link = elf_data(*linked->output_section).this_idx;
    return true;
  }

  // Leaves the field as it is when there is no section of that name.
  void set_to_index_of(uint32_t& field, std::string_view name) const {
    if (const section_record* section = oxl_get_section_by_name(file_, name))
      field = elf_data(*section).this_idx;
  }

  void link_by_type(const section_record& section) {
    elf_shdr_record& header = *elf_data(section).this_hdr;
    switch (header.sh_type) {
      case SHT_REL:
      case SHT_RELA: {
        const size_t prefix = std::string_view(header.sh_type == SHT_REL ? ".rel" : ".rela").size();
        set_to_index_of(header.sh_link, ".dynsym");
        set_to_index_of(header.sh_info, section.name.substr(std::min(prefix, section.name.size())));
        break;
      }
      case SHT_STRTAB: link_stabs_to(section); break;
      case SHT_DYNAMIC:
      case SHT_DYNSYM:
      case SHT_GNU_verneed:
      case SHT_GNU_verdef: set_to_index_of(header.sh_link, ".dynstr"); break;
      case SHT_GNU_LIBLIST:
        set_to_index_of(header.sh_link, section.has(ALLOC) ? ".dynstr" : ".gnu.libstr");
        break;
      case SHT_HASH:
      case SHT_GNU_HASH:
      case SHT_GNU_versym: set_to_index_of(header.sh_link, ".dynsym"); break;
      case SHT_GROUP: header.sh_link = elf_.symtab_section; break;
      default: break;
    }
  }

  // The strings of ".stabX" are in ".stabXstr".
  void link_stabs_to(const section_record& strings) {
    constexpr std::string_view suffix = "str";
    std::string_view name = strings.name;
    if (!name.starts_with(".stab") || !name.ends_with(suffix))
      return;
    name.remove_suffix(suffix.size());
    const section_record* stabs = oxl_get_section_by_name(file_, name);
    if (!stabs)
      return;
    elf_shdr_record& header = *elf_data(*stabs).this_hdr;
    header.sh_link = elf_data(strings).this_idx;
    if (header.sh_entsize == 0)
      header.sh_entsize = stab_entry::size;
  }

  object_file& file_;
  std::vector<section_record*>& sections_;
  elf_file_record& elf_;
  elf_strtab_builder& names_;
  const link_info_record* link_;
};

}  // namespace

bool assign_section_numbers(object_file& file, std::vector<section_record*>& sections,
                            const link_info_record* link) {
  return section_numberer(file, sections, link).run();
}

}  // namespace marlkit
