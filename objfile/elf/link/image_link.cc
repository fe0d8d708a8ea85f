#include "objfile/elf/file_record.h"
#include "objfile/elf/link/elf_link_backend.h"
#include "objfile/elf/link/input_linker.h"
#include "objfile/elf/link/linked_section_order.h"
#include "objfile/elf/link/section_edit.h"
#include "objfile/link/generic_output_symbols.h"
#include "objfile/link/generic_symbols.h"

namespace marlkit {
namespace {

// What an ELF file would hold as zeros an image must spell out: erased memory does not read 0.
void fill_empty_inputs_with_zeros(section_record& section) {
  for (link_order& order : section.link_orders) {
    const section_record* input = order.input_section();
    if (input && !input->has(CONTENTS))
      order.payload = link_order_data{{0}};
  }
}

bool move_merged_local_symbols(object_file& input) {
  if (!oxl_generic_link_read_symbols(input))
    return false;
  for (symbol_record* symbol : input.out_symbols) {
    section_record& section = *symbol->section;
    if (is_link_visible(*symbol) || symbol->has(SYMBOL_SECTION) || symbol->value > section.extent())
      continue;
    const section_place place = _oxl_merged_section_offset(section, symbol->value);
    symbol->section = place.section;
    symbol->value = place.offset;
  }
  return true;
}

// Leaves out what was collected as garbage, and what a script was going to assign to but did not.
void omit_symbols_without_address(link_hash_table& table) {
  table.for_each_entry([](link_hash_entry& listed) {
    elf_link_hash_entry& entry = as_elf_entry(listed.past_warning());
    const bool is_garbage = entry.is_defined() && entry.def_section->has(EXCLUDE);
    entry.written = is_garbage || entry.state == link_hash_new;
  });
}

// Some image formats list symbols.
bool collect_image_symbols(object_file& output, link_info_record& info) {
  for (object_file* input : info.input_files) {
    if (!move_merged_local_symbols(*input))
      return false;
  }
  omit_symbols_without_address(*info.link_hash);
  return collect_output_symbols(output, info);
}

}  // namespace

bool elf_final_link_to_image(object_file& output, link_info_record& info,
                             elf_link_backend& backend) {
  elf_link_hash_table* table = elf_hash_table(info);
  if (!table)
    return false;

  table->merge_info.move_global_symbols(*table);
  for (section_record& section : output.sections) {
    if (!has_elf_address(section))
      section.vma = 0;
  }
  for (section_record& section : output.sections) {
    if (!elf_order_linked_sections(section))
      return false;
    fill_empty_inputs_with_zeros(section);
  }

  elf_final_link_state state{info, backend};
  return collect_image_symbols(output, info) && carry_out_link_orders(state) &&
         table->stab_info.write_strings();
}

}  // namespace marlkit
