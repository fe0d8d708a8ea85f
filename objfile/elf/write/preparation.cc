#include "objfile/elf/write/preparation.h"

#include <algorithm>

#include "objfile/elf/file_record.h"
#include "objfile/elf/write/file_positions.h"
#include "objfile/elf/write/groups.h"
#include "objfile/elf/write/section_headers.h"
#include "objfile/elf/write/section_walk.h"
#include "objfile/elf/write/symbol_table.h"

namespace marlkit {
namespace {

uint16_t file_type(const object_file& file) {
  if (file.has(DYNAMIC))
    return ET_DYN;
  if (file.has(EXEC_P))
    return ET_EXEC;
  return file.format == object_format::core ? ET_CORE : ET_REL;
}

// The OS ABI and the processor flags are left to whoever knows them.
void fill_file_header(object_file& file) {
  elf_file_record& elf = elf_data(file);
  elf_ehdr_record& header = elf.file_header;
  std::ranges::copy(elf_magic, header.e_ident.begin());
  header.e_ident[EI_CLASS] = elf_class_ops::elf_class;
  header.e_ident[EI_DATA] = file.data_order() == byte_order::big ? ELFDATA2MSB : ELFDATA2LSB;
  header.e_ident[EI_VERSION] = EV_CURRENT;
  header.e_type = file_type(file);
  if (!elf.output.machine_is_chosen)
    header.e_machine = file.arch->arch == architecture::unknown ? EM_NONE : elf_hooks(file).machine;
  header.e_version = EV_CURRENT;
  header.e_entry = file.start_address;
  header.e_ehsize = elf_class_ops::ehdr_size;
  header.e_shentsize = elf_class_ops::shdr_size;
}

bool make_section_headers(object_file& file, const link_info_record* link) {
  elf_file_record& elf = elf_data(file);
  elf_strtab_builder& names = elf.output.shstrtab_builder.emplace();
  // A name for each section and for its relocations, and those of the four tables.
  names.reserve(2 * file.sections.size() + 4);
  elf.symtab_hdr.sh_name = names.add(".symtab");
  elf.strtab_hdr.sh_name = names.add(".strtab");
  elf.shstrtab_hdr.sh_name = names.add(".shstrtab");
  std::vector<section_record*> sections = listed_sections(file.sections);
  for_each_elf_section(sections,
                       [&](section_record& section) { elf_fake_sections(file, section); });
  if (!assign_section_numbers(file, sections, link))
    return false;
  elf.shstrtab_hdr.sh_type = SHT_STRTAB;
  elf.shstrtab_hdr.sh_size = names.size();
  elf.shstrtab_hdr.sh_addralign = 1;
  return true;
}

bool place_symbol_table(object_file& file, const string_index_table& names) {
  elf_file_record& elf = elf_data(file);
  int64_t& next = elf.output.next_file_position;
  next = _oxl_elf_assign_file_position_for_section(elf.symtab_hdr, next);
  if (elf.symtab_shndx_hdr.sh_size != 0)
    next = _oxl_elf_assign_file_position_for_section(elf.symtab_shndx_hdr, next);
  next = _oxl_elf_assign_file_position_for_section(elf.strtab_hdr, next);
  return oxl_write_at(file, elf.strtab_hdr.sh_offset, names.bytes());
}

}  // namespace

bool _oxl_elf_compute_section_file_positions(object_file& file, link_info_record* link) {
  if (file.output_started)
    return true;
  fill_file_header(file);
  if (!make_section_headers(file, link))
    return false;

  std::optional<string_index_table> symbol_names;
  if (!link) {
    if (wants_symbol_table(file, link)) {
      symbol_names = build_symbol_table(file);
      if (!symbol_names)
        return false;
    }
    for (section_record& section : file.sections)
      oxl_elf_set_group_contents(file, section);
  }

  if (!assign_file_positions_except_relocs(file, link))
    return false;
  if (symbol_names && !place_symbol_table(file, *symbol_names))
    return false;
  file.output_started = true;
  return true;
}

}  // namespace marlkit
