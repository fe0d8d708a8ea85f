#include "objfile/elf/file_record.h"
#include "objfile/elf/link/elf_link_backend.h"
#include "objfile/elf/link/input_linker.h"
#include "objfile/elf/link/kept_sections.h"
#include "objfile/elf/link/linked_section_order.h"
#include "objfile/elf/write/groups.h"
#include "objfile/elf/write/preparation.h"

namespace marlkit {
namespace {

// The output's attributes are its own, not its inputs' end to end. Returns the section for them.
section_record* prepare_attribute_section(object_file& output) {
  const std::string_view own_name = elf_hooks(output).attribute_section_name;
  const uint64_t size = oxl_elf_obj_attr_size(output);
  section_record* found = nullptr;
  for (section_record& section : output.sections) {
    if (section.name != gnu_attributes_section_name &&
        (own_name.empty() || section.name != own_name))
      continue;
    for (const link_order& order : section.link_orders) {
      if (section_record* input = order.input_section())
        input->flags &= ~CONTENTS;
    }
    if (size == 0) {
      section.flags |= EXCLUDE;
    } else {
      section.size = size;
      section.link_orders.clear();
      found = &section;
    }
  }
  return found;
}

bool write_attributes(object_file& output, section_record& section) {
  byte_vector contents(section.size);
  oxl_elf_set_obj_attr_contents(output, contents);
  return oxl_set_section_contents(output, section, contents);
}

void prepare_section(section_record& section) {
  if (!has_elf_address(section))
    section.vma = 0;
  // The ELF writer points sh_link at the kept copy of a discarded section.
  section_record* linked = elf_data(section).linked_to();
  if (linked && linked->is_discarded())
    _oxl_elf_check_kept_section(*linked);
}

bool has_symbol_table(const link_info_record& info) {
  return info.symbol_strip != strip_all || info.emits_relocs();
}

bool lay_out(object_file& output, link_info_record& info, output_relocations& relocations) {
  for (section_record& section : output.sections)
    prepare_section(section);
  if (!relocations.count())
    return false;
  if (!info.relocatable)
    elf_hash_table(info)->merge_info.move_global_symbols(*info.link_hash);

  output.symbol_count = has_symbol_table(info) ? 1 : 0;
  if (!_oxl_elf_compute_section_file_positions(output, &info))
    return false;
  relocations.allocate();

  for (section_record& section : output.sections) {
    if (!elf_order_linked_sections(section))
      return false;
  }
  return true;
}

void fill_groups(object_file& output, const elf_final_link_state& state) {
  for (const auto& [group, signature] : state.global_signatures)
    elf_data(*group).this_hdr->sh_info = signature->output_index;
  for (section_record& section : output.sections)
    oxl_elf_set_group_contents(output, section);
}

}  // namespace

bool oxl_elf_final_link(object_file& output, link_info_record& info, elf_link_backend& backend) {
  elf_link_hash_table* table = elf_hash_table(info);
  if (!table)
    return false;

  section_record* attributes = prepare_attribute_section(output);
  output_relocations relocations(info);
  if (!lay_out(output, info, relocations))
    return false;

  output_symbol_table symbols(output, info);
  if (has_symbol_table(info))
    symbols.add_section_symbols();
  elf_final_link_state state{info, backend, &symbols, &relocations};
  if (!carry_out_link_orders(state) || !elf_link_output_global_symbols(info, symbols) ||
      !symbols.write())
    return false;
  relocations.finish();
  if (info.relocatable)
    fill_groups(output, state);

  return table->stab_info.write_strings() &&
         (!info.eh_frame_hdr || table->eh_frame_info.header.write(output)) &&
         (!attributes || write_attributes(output, *attributes));
}

}  // namespace marlkit
