#include "objfile/link/generic_final_link.h"

#include "objfile/core/error.h"
#include "objfile/link/generic_output_symbols.h"
#include "objfile/link/link_orders.h"

namespace marlkit {
namespace {

// The flag must be right before the first byte is written, which fixes the output's layout.
void prepare_section(section_record& section, const link_info_record& info) {
  size_t reloc_count = _oxl_count_link_order_relocs(section);
  for (const link_order& order : section.link_orders) {
    if (section_record* input = order.input_section()) {
      input->linker_mark = true;
      reloc_count += input->reloc_count;
    }
  }
  if (!info.relocatable)
    return;
  oxl_set_reloc(section, {});
  if (reloc_count > 0)
    section.flags |= RELOC;
}

symbol_record* output_symbol_for(const link_order_reloc& reloc, link_info_record& info) {
  if (reloc.section)
    return &oxl_section_symbol(*reloc.section);
  link_hash_entry* entry = oxl_wrapped_link_hash_lookup(*info.output_file, info, reloc.symbol_name);
  return entry ? static_cast<generic_link_hash_entry&>(entry->followed()).output_symbol : nullptr;
}

bool _oxl_generic_reloc_link_order(link_info_record& info, section_record& section,
                                   const link_order& order) {
  const link_order_reloc& wanted = *order.reloc();
  if (!info.relocatable)
    return oxl_fail(library_error::invalid_operation);
  reloc_record reloc{.symbol = output_symbol_for(wanted, info),
                     .address = order.offset,
                     .howto = oxl_reloc_type_lookup(*info.output_file, wanted.code)};
  if (!reloc.howto)
    return oxl_fail(library_error::bad_value);
  if (!reloc.symbol)
    return info.callbacks->unattached_reloc(wanted.symbol_name, {}) &&
           oxl_fail(library_error::bad_value);

  if (!reloc.howto->partial_inplace)
    reloc.addend = wanted.addend;
  else if (!store_addend_in_place(info, section, order, *reloc.howto, wanted.addend))
    return false;
  section.out_relocations.push_back(reloc);
  ++section.reloc_count;
  return true;
}

bool carry_out(link_info_record& info, section_record& section, const link_order& order) {
  if (order.reloc())
    return _oxl_generic_reloc_link_order(info, section, order);
  if (section_record* input = order.input_section())
    return default_indirect_link_order(info, *input);
  return _oxl_default_link_order(info, section, order);
}

}  // namespace

bool _oxl_generic_final_link(object_file& output, link_info_record& info) {
  for (section_record& section : output.sections)
    prepare_section(section, info);
  if (!collect_output_symbols(output, info))
    return false;

  for (section_record& section : output.sections) {
    for (const link_order& order : section.link_orders) {
      if (!carry_out(info, section, order))
        return false;
    }
  }
  return true;
}

}  // namespace marlkit
