/*
 * Sorts the inputs of an output section by the output addresses of the sections that their
 * `sh_link` names, then places them again from offset zero. The check for mixed inputs has to pass
 * first: after it, an ordered first link order proves that the rest are ordered too, so the later
 * steps use each input section without a null test. An output section without ordered inputs is
 * left as it was.
 */
#include "objfile/elf/link/linked_section_order.h"

#include <algorithm>

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"

namespace marlkit {
namespace {

bool is_ordered(const section_record* section) {
  if (!section || !has_elf_data(*section))
    return false;
  const elf_shdr_record& header = *elf_data(*section).this_hdr;
  return (header.sh_flags & SHF_LINK_ORDER) &&
         header.sh_link < elf_data(*section->owner).section_count();
}

bool check_not_mixed(const section_record& output_section) {
  const section_record* ordered = nullptr;
  const section_record* unordered = nullptr;
  bool has_unordered = false;
  for (const link_order& order : output_section.link_orders) {
    const section_record* input = order.input_section();
    if (is_ordered(input)) {
      ordered = input;
    } else {
      // A link order that has no input section counts as unordered as well, but leaves `unordered`
      // null for the shorter message.
      has_unordered = true;
      unordered = input ? input : unordered;
    }
    if (ordered && has_unordered)
      break;
  }
  if (!ordered || !has_unordered)
    return true;

  if (unordered) {
    oxl_report("%A has both ordered [`%A' in %B] and unordered [`%A' in %B] sections",
               output_section, *ordered, *ordered->owner, *unordered, *unordered->owner);
  } else {
    oxl_report("%A has both ordered and unordered sections", output_section);
  }
  return oxl_fail(library_error::bad_value);
}

uint64_t linked_address(const link_order& order) {
  const section_record& section = *order.input_section();
  const section_record* linked =
      oxl_section_from_elf_index(*section.owner, elf_data(section).this_hdr->sh_link);
  // Zero puts an input whose linked section has no place in the output at the front.
  return linked && linked->output_section ? linked->output_address() : 0;
}

}  // namespace

bool elf_order_linked_sections(section_record& output_section) {
  if (!check_not_mixed(output_section))
    return false;
  std::vector<link_order>& orders = output_section.link_orders;
  if (orders.empty() || !is_ordered(orders.front().input_section()))
    return true;

  // Stable, so that inputs with equal addresses keep the order they had.
  std::ranges::stable_sort(orders, {}, linked_address);
  uint64_t offset = 0;
  for (link_order& order : orders) {
    section_record& input = *order.input_section();
    if (elf_data(input).this_hdr->sh_link == 0)
      oxl_report("%B: warning: sh_link not set for section `%A'", *input.owner, input);
    // From offset 5, an alignment power of 3 places the input at 8; with a size of 4, the next
    // starts from 12.
    order.offset = align_to_power(offset, input.alignment_power);
    input.output_offset = order.offset;
    offset = order.offset + order.size;
  }
  return offset <= output_section.size || oxl_fail(library_error::bad_value);
}

}  // namespace marlkit
