#include "objfile/elf/write/private_data.h"

#include "objfile/elf/file_record.h"
#include "objfile/elf/services.h"
#include "objfile/elf/write/segment_copy.h"
#include "objfile/link/link_info.h"

namespace marlkit {
namespace {

void dissolve_group(const section_record& group) {
  for (const section_record* member : elf_data(group).group_members()) {
    if (!member->output_section || !has_elf_data(*member->output_section))
      continue;
    elf_section_record& copy = elf_data(*member->output_section);
    copy.this_hdr->sh_flags &= ~SHF_GROUP;
    if (copy.relations)
      copy.relations->group.name.reset();
  }
}

uint32_t table_marker(const elf_file_record& elf, uint32_t index) {
  if (index == elf.symtab_section)
    return SHN_MAP_SYMTAB;
  if (index == elf.dynsymtab_section)
    return SHN_MAP_DYNSYMTAB;
  if (index == elf.strtab_section)
    return SHN_MAP_STRTAB;
  if (index == elf.shstrtab_section)
    return SHN_MAP_SHSTRTAB;
  return index == elf.symtab_shndx_section ? SHN_MAP_SYMTAB_SHNDX : index;
}

}  // namespace

void _oxl_elf_copy_private_oxl_data(const object_file& input, object_file& output) {
  if (!has_elf_data(input) || !has_elf_data(output))
    return;
  const elf_file_record& from = elf_data(input);
  elf_file_record& to = elf_data(output);
  oxl_assert(!to.flags_initialised || to.file_header.e_flags == from.file_header.e_flags);
  to.gp = from.gp;
  to.file_header.e_flags = from.file_header.e_flags;
  to.flags_initialised = true;
  to.file_header.e_ident[EI_OSABI] = from.file_header.e_ident[EI_OSABI];
  // The library has no architecture for a generic file, so only the header tells its machine.
  if (input.target == output.target && elf_hooks(output).machine == EM_NONE)
    oxl_elf_set_machine(output, from.file_header.e_machine);
  _oxl_elf_copy_obj_attributes(input, output);
}

void _oxl_elf_copy_private_header_data(const object_file& input, object_file& output) {
  if (!has_elf_data(input) || !has_elf_data(output))
    return;
  std::vector<elf_segment_entry>& map = elf_data(output).output.segment_map;
  if (map.empty() && !elf_data(input).program_headers.empty())
    map = copy_segment_map(input, output);
  for (const section_record& section : input.sections) {
    if (elf_data(section).this_hdr->sh_type == SHT_GROUP && !section.output_section)
      dissolve_group(section);
  }
}

void _oxl_elf_init_private_section_data(const section_record& input, section_record& output,
                                        const link_info_record* link) {
  if (!has_elf_data(input) || !has_elf_data(output))
    return;
  const elf_section_record& from = elf_data(input);
  elf_section_record& to = elf_data(output);
  // Other flags mean that the user wants another kind of section.
  if (to.this_hdr->sh_type == SHT_NULL && (output.flags == input.flags || output.flags == 0))
    to.this_hdr->sh_type = from.this_hdr->sh_type;
  to.this_hdr->sh_flags |= from.this_hdr->sh_flags & (SHF_MASKOS | SHF_MASKPROC);

  const bool keeps_groups = !link || link->relocatable;
  if (keeps_groups && !(from.sec_group() && from.sec_group()->has(SECTION_LINKER_CREATED))) {
    to.this_hdr->sh_flags |= from.this_hdr->sh_flags & SHF_GROUP;
    if (from.relations || to.relations) {
      elf_group_data& copy = to.group_data(output.owner->section_arena());
      copy.name = from.group_name();
      copy.signature = from.group_signature();
      copy.members.assign(from.group_members().begin(), from.group_members().end());
    }
  }
  if (from.this_hdr->sh_flags & SHF_LINK_ORDER) {
    to.this_hdr->sh_flags |= SHF_LINK_ORDER;
    if (from.linked_to() || to.linked_to())
      to.set_linked_to(from.linked_to(), output.owner->section_arena());
  }
  output.uses_rela = input.uses_rela;
}

void _oxl_elf_copy_private_section_data(const section_record& input, section_record& output) {
  if (!has_elf_data(input) || !has_elf_data(output))
    return;
  const elf_shdr_record& from = *elf_data(input).this_hdr;
  elf_shdr_record& to = *elf_data(output).this_hdr;
  to.sh_entsize = from.sh_entsize;
  if (from.holds_symbols() || from.sh_type == SHT_GNU_verneed || from.sh_type == SHT_GNU_verdef)
    to.sh_info = from.sh_info;
  _oxl_elf_init_private_section_data(input, output, nullptr);
}

void _oxl_elf_copy_private_symbol_data(const symbol_record& input, symbol_record& output) {
  const elf_symbol_record* from = elf_symbol_from(input);
  elf_symbol_record* to = elf_symbol_from(output);
  if (from && to && from->section->is_absolute() && from->internal.st_shndx != SHN_UNDEF)
    to->internal.st_shndx = table_marker(elf_data(*from->owner), from->internal.st_shndx);
}

}  // namespace marlkit
