/*
 * Spreads the link orders of an output section over further sections when its relocations or bytes
 * reach a limit. A section_splitter takes the orders away from one section and hands them back one
 * at a time, opening a new part where the next order would make the current one too large. At each
 * cut the sizes, addresses, segments and places of the input sections are adjusted to match. It
 * has to run when the list of orders is complete and before the final link reads it.
 */
#include "linker/output/section_splitting.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "objfile/core/link_order.h"
#include "objfile/elf/file_record.h"
#include "objfile/rx/link/image_link.h"
#include "objfile/rx/word_swapping.h"
#include "support/ascii.h"

namespace marlkit::vk {

namespace {

// What a part holds so far, or what one order would add to it.
struct section_load {
  uint64_t relocations = 0;
  uint64_t bytes = 0;
};

// Offsets into a string table must stay in one section.
bool is_splittable(std::string_view name) {
  return !(name.starts_with(".stab") && name.ends_with("str")) && name != "$GDB_STRINGS$";
}

// ".text.3" is split into ".text.0" and so on, like ".text".
std::string_view without_number(std::string_view name) {
  // Trailing digits go even without a dot before them, so ".data1" becomes ".data". A lone "." is
  // kept.
  while (!name.empty() && is_digit(name.back()))
    name.remove_suffix(1);
  if (name.size() > 1 && name.ends_with('.'))
    name.remove_suffix(1);
  return name;
}

// Segments are planned before sections are split; a part that none of them lists is never loaded.
void add_to_segments(object_file& output, section_record& section, section_record& part) {
  if (!has_elf_data(output))
    return;
  for (elf_segment_entry& segment : elf_data(output).output.segment_map) {
    // The base of a reverse iterator is the position after the element found, so the part lands
    // directly behind the section it was cut from. A section listed in several segments has its
    // part added to each.
    const auto found = std::find(segment.sections.rbegin(), segment.sections.rend(), &section);
    if (found != segment.sections.rend())
      segment.sections.insert(found.base(), &part);
  }
}

class section_splitter {
 public:
  section_splitter(section_record& original, linker_options& options, diagnostics& messages)
      : original_(original),
        config_(options.config),
        info_(options.link_info),
        messages_(messages) {}

  void run() {
    // `part` is the section being filled, and `part_start` is its offset from the start of the
    // original.
    section_record* part = &original_;
    uint64_t part_start = 0;
    section_load total;
    // The list is emptied first, because the original is also the first part and gets its own
    // orders appended again.
    for (link_order& order : std::exchange(original_.link_orders, {})) {
      const section_load added = load_of(order);
      total = {total.relocations + added.relocations, total.bytes + added.bytes};
      // With a limit of 100 bytes and inputs of 60, 30 and 20, the total reaches 110 at the third,
      // which opens a new part with a total of 20. The first order of a part stays even if it
      // exceeds the limit alone, so no part is left empty.
      if (!part->link_orders.empty() && is_too_much(total) && can_split(*part, order.offset)) {
        part = &split_off(*part, order.offset - part_start);
        part_start = order.offset;
        total = added;
      }

      // Offsets become relative to the part: 0x90 in a part that starts at 0x80 is 0x10. The input
      // section is moved along, so that its output address stays the same.
      order.offset -= part_start;
      if (section_record* input = order.input_section()) {
        input->output_section = part;
        input->output_offset = order.offset;
      }
      part->link_orders.push_back(std::move(order));
    }
  }

 private:
  // Relocations count just in a relocatable link. Data and padding add no bytes to the total.
  section_load load_of(const link_order& order) const {
    if (const section_record* input = order.input_section())
      return {info_.relocatable ? input->reloc_count : 0U, input->size};
    return {info_.relocatable && order.reloc() ? 1U : 0U, 0};
  }

  bool is_too_much(const section_load& load) const {
    return load.relocations >= config_.split_by_reloc || load.bytes >= config_.split_by_file;
  }

  // A word that is stored reversed has to stay in one section.
  bool can_split(const section_record& part, uint64_t offset) const {
    // The offset is measured from the original section, not from the current part.
    const bool cuts_word = offset % rx_code_word_size != 0 && part.has(CODE) &&
                           !info_.relocatable && rx_link_reverses_code(info_);
    return is_splittable(part.name) && !cuts_word;
  }

  // Makes the section that takes what lies from `offset` on.
  section_record& split_off(section_record& section, uint64_t offset) {
    object_file& output = *info_.output_file;
    // The counter is passed by address and kept between cuts, so the search for a free name can go
    // on from the last one.
    const std::string name =
        oxl_get_unique_section_name(output, without_number(original_.name), &next_number_);
    section_record* clone = oxl_make_section_anyway(output, name);
    if (!clone)
      messages_.fatal("%F%P: clone section failed: %E\n");
    // The new part gets a symbol of its own name at its start.
    info_.link_hash->lookup_or_create(name).define(*clone, 0);

    clone->flags = section.flags;
    clone->vma = section.vma + offset;
    clone->lma = section.lma + offset;
    clone->vma_set_by_user = section.vma_set_by_user;
    clone->alignment_power = section.alignment_power;
    clone->output_section = clone;
    clone->output_offset = section.output_offset;
    // Computed before the old section is shortened: 0x100 bytes cut at 0x60 leave 0x60 there and
    // 0xa0 here.
    clone->size = section.size - offset;
    section.size = offset;
    add_to_segments(output, section, *clone);
    return *clone;
  }

  section_record& original_;
  const vk_config& config_;
  link_info_record& info_;
  diagnostics& messages_;
  int next_number_ = 0;
};

}  // namespace

void split_sections(linker_options& options, diagnostics& messages) {
  if (options.config.split_by_reloc == vk_config::no_reloc_split &&
      options.config.split_by_file == vk_config::no_file_split)
    return;

  std::vector<section_record*> originals;
  // The sections are gathered first because split_off adds to the output's list, and the new parts
  // must not be visited as originals.
  for (section_record& section : options.link_info.output_file->sections)
    originals.push_back(&section);
  for (section_record* section : originals)
    section_splitter(*section, options, messages).run();
}

}  // namespace marlkit::vk
