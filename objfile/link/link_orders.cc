#include "objfile/link/link_orders.h"

#include <algorithm>

#include "objfile/core/error.h"
#include "objfile/link/generic_output_symbols.h"
#include "objfile/link/relocated_contents.h"

namespace marlkit {
namespace {

// A gap can be far larger than memory, so it is written in blocks of whole patterns.
bool write_fill(section_record& section, const link_order& order, byte_span pattern) {
  constexpr uint64_t block_size = 0x10000;
  byte_vector block;
  while (block.size() < std::min(order.size, block_size)) {
    if (pattern.empty())
      block.push_back(0);
    block.insert(block.end(), pattern.begin(), pattern.end());
  }
  for (uint64_t done = 0; done < order.size; done += block.size()) {
    const byte_span part = byte_span(block).first(std::min(block.size(), order.size - done));
    if (!store_in_output(section, part, order.offset + done))
      return false;
  }
  return true;
}

}  // namespace

bool store_in_output(section_record& output_section, byte_span bytes, uint64_t offset) {
  object_file& output = *output_section.owner;
  if (output.is_elf() || output_section.contents.empty())
    return oxl_set_section_contents(output, output_section, bytes, offset);
  if (!range_within(offset, bytes.size(), output_section.contents.size()))
    return oxl_fail(library_error::bad_value);
  std::ranges::copy(bytes, output_section.contents.data() + offset);
  return true;
}

bool _oxl_default_link_order(link_info_record& info, section_record& output_section,
                             const link_order& order) {
  if (section_record* input = order.input_section())
    return give_symbols_final_values(*input->owner, info) &&
           default_indirect_link_order(info, *input);
  const auto* data = std::get_if<link_order_data>(&order.payload);
  if (!data)
    _oxl_abort();
  return write_fill(output_section, order, data->pattern);
}

bool default_indirect_link_order(link_info_record& info, section_record& input) {
  object_file& file = *input.owner;
  section_record& output_section = *input.output_section;
  // The ELF writer makes the contents of a group.
  const bool is_group = (output_section.flags & (GROUP | SECTION_LINKER_CREATED)) == GROUP;
  if (input.size == 0 || is_group)
    return true;

  const bool is_elf_final_link = info.link_hash->table_kind == link_table_kind::elf;
  if (info.relocatable && input.reloc_count > 0 && is_elf_final_link) {
    oxl_report("Attempt to do relocatable link with %s input and %s output", file.target->name,
               info.output_file->target->name);
    return oxl_fail(library_error::wrong_format);
  }

  if (input.has(CONTENTS) && !oxl_section_fits_file(file, input))
    return false;
  byte_vector contents(std::max(input.size, input.rawsize));
  return oxl_get_relocated_section_contents(info, input, contents, file.out_symbols) &&
         store_in_output(output_section, byte_span(contents).first(input.size),
                         input.output_offset);
}

bool store_addend_in_place(link_info_record& info, section_record& output_section,
                           const link_order& order, const reloc_kind& kind, int64_t addend) {
  byte_vector field(oxl_get_reloc_size(kind));
  if (_oxl_relocate_contents(kind, *info.output_file, addend, field) == reloc_result::overflow) {
    const link_order_reloc& reloc = *order.reloc();
    const std::string_view name = reloc.section ? reloc.section->name : reloc.symbol_name;
    if (!info.callbacks->reloc_overflow(nullptr, name, kind.name, addend, {}))
      return false;
  }
  return store_in_output(output_section, field, order.offset);
}

size_t _oxl_count_link_order_relocs(const section_record& output_section) {
  return std::ranges::count_if(output_section.link_orders,
                               [](const link_order& order) { return order.reloc() != nullptr; });
}

}  // namespace marlkit
