// The addresses of an output section, and the memory regions that it takes them from.

#include <algorithm>

#include "linker/layout/sizing_pass.h"
#include "objfile/rx/link/image_link.h"

namespace marlkit::vk {

namespace {

constexpr unsigned code_word_power = 2;

}  // namespace

void sizing_pass::size_output_section(output_section_statement& statement, uint64_t& dot) {
  if (statement.address)
    dot = explicit_address(statement, dot);
  if (!statement.section)
    return;

  section_record& section = *statement.section;
  if (!section.is_absolute()) {
    section.vma = start_address(statement, dot);
    section.lma = section.vma;
    section.vma_set_by_user = true;
    section.output_offset = 0;
  }
  size_list(statement.children, {statement, statement.fill, section.vma});
  statement.processed_vma = true;

  memory_region& region =
      statement.region ? *statement.region : link_.script.regions.default_region();
  if (section.is_absolute()) {
    if (section.size != 0)
      link_.messages.info_assert();
    statement.processed_lma = true;
    return;
  }

  // All that an ignored section can have gained is padding in front of empty inputs.
  section.size = statement.ignored ? 0 : align_to_power(section.size, word_alignment(section));
  section.lma = load_address(statement, region, statement.ignored ? dot : section.vma);
  statement.processed_lma = true;
  if (statement.ignored)
    return;

  remember_as_last(statement, region);
  dot = section.vma + (occupies_addresses(section, link_.info()) ? section.size : 0);
  if (statement.update_dot)
    link_.evaluator.fold_tree(*statement.update_dot, absolute_section(), dot);
  advance_regions(statement, dot);
}

uint64_t sizing_pass::explicit_address(output_section_statement& statement, uint64_t dot) {
  statement.processed_vma = false;
  if (const exp_result address =
          link_.evaluator.fold_tree(*statement.address, absolute_section(), dot))
    return address->address();
  if (!marking()) {
    link_.messages.position = statement.address->position;
    link_.messages.fatal(
        "%F%S: non constant or forward reference address expression for section %s\n",
        statement.name);
  }
  return dot;
}

// An explicit address bows only to an alignment that the script asks for, not to the inputs'.
uint64_t sizing_pass::start_address(output_section_statement& statement, uint64_t dot) {
  const section_record& section = *statement.section;
  unsigned alignment = statement.section_alignment.value_or(0);
  if (!statement.address) {
    choose_region(statement);
    dot = statement.region->current;
    alignment = section.alignment_power;
  }
  if (!statement.ignored)
    alignment = std::max(alignment, word_alignment(section));

  const uint64_t start = align_to_power(dot, alignment);
  const bool warn = statement.address || link_.options.config.warn_section_align;
  if (start != dot && warn && !marking()) {
    link_.messages.einfo("%P: warning: changing start of section %s by %lu bytes\n", statement.name,
                         start - dot);
  }
  return start;
}

void sizing_pass::choose_region(output_section_statement& statement) {
  const section_record& section = *statement.section;
  memory_region_list& regions = link_.script.regions;
  if (!statement.region || (statement.region->is_default() && section.has(ALLOC | LOAD)))
    statement.region = &regions.choose_for(section.flags);

  const bool is_left_out =
      statement.region->is_default() && regions.has_declared_regions() && needs_memory(section);
  if (!is_left_out || statement.ignored || link_.info().relocatable ||
      mode_ != sizing_mode::checked)
    return;
  if (link_.options.command_line.check_sections != tristate::off) {
    link_.messages.fatal("%P%F: error: no memory region specified for loadable section `%s'\n",
                         section.name);
  }
  link_.messages.einfo("%P: warning: no memory region specified for loadable section `%s'\n",
                       section.name);
}

// A big-endian RX executable stores code in reversed 32-bit words, so a code section cannot share a
// word with its neighbours.
unsigned sizing_pass::word_alignment(const section_record& section) const {
  const link_info_record& info = link_.info();
  return section.has(CODE) && !info.relocatable && rx_link_reverses_code(info) ? code_word_power
                                                                               : 0;
}

uint64_t sizing_pass::load_address(const output_section_statement& statement,
                                   const memory_region& region, uint64_t dot) {
  const section_record& section = *statement.section;
  const unsigned alignment = statement.section_alignment.value_or(0);
  if (statement.load_base)
    return link_.evaluator.get_abs_int(statement.load_base, 0, "load base");
  if (statement.lma_region)
    return align_to_power(statement.lma_region->current, alignment);
  if (!region.last_section || !section.has(ALLOC))
    return section.vma;

  // Otherwise the section is loaded as far from where it runs as the last one of its region.
  const section_record& last = *region.last_section->section;
  const bool moved_backwards =
      dot < last.vma && section.size != 0 && dot + section.size <= last.vma;
  if (moved_backwards) {
    if (last.lma != last.vma)
      link_.messages.einfo("%P: warning: dot moved backwards before `%s'\n", statement.name);
    return section.vma;
  }
  if (statement.type == section_type::overlay)
    return align_to_power(last.lma + last.size, alignment);
  return align_to_power(dot + last.lma - last.vma, alignment);
}

void sizing_pass::remember_as_last(const output_section_statement& statement,
                                   memory_region& region) const {
  const section_record& section = *statement.section;
  const link_info_record& info = link_.info();
  if (info.relocatable || statement.lma_region || !section.has(ALLOC) ||
      !occupies_addresses(section, info))
    return;

  const bool counts_when_empty = region.last_section
                                     ? section.vma >= region.last_section->section->vma
                                     : section.lma != section.vma;
  if (section.size != 0 || counts_when_empty)
    region.last_section = &statement;
}

void sizing_pass::advance_regions(const output_section_statement& statement, uint64_t dot) {
  const section_record& section = *statement.section;
  if (!statement.region || (section.has(NEVER_LOAD) && !section.has(ALLOC | LOAD)))
    return;
  statement.region->current = dot;
  os_region_check(statement, *statement.region, statement.address, section.vma);

  memory_region* load_region = statement.lma_region;
  if (load_region && load_region != statement.region && section.has(LOAD)) {
    load_region->current = section.lma + section.size;
    os_region_check(statement, *load_region, nullptr, section.lma);
  }
}

void sizing_pass::os_region_check(const output_section_statement& statement, memory_region& region,
                                  const exp_node* address, uint64_t base) {
  const bool inside =
      region.current >= region.origin && region.current - region.origin <= region.length;
  // A region may end at the very top of the address space, where its end wraps to 0.
  const bool at_end = region.current == region.origin + region.length && base != 0;
  if (mode_ != sizing_mode::checked || inside || at_end)
    return;

  if (address) {
    link_.messages.einfo("%X%P: address 0x%v of %B section `%s' is not within region `%s'\n",
                         region.current, link_.output(), statement.name, region.name);
  } else if (!region.had_full_message) {
    region.had_full_message = true;
    link_.messages.einfo("%X%P: %B section `%s' will not fit in region `%s'\n", link_.output(),
                         statement.name, region.name);
  }
}

}  // namespace marlkit::vk
