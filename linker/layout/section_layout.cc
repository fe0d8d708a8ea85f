/*
 * Drives repeated layouts of the output and carries state from one to the next. A sizing run may
 * add passes once the data segment's extent is known, and each of them needs a reset first, which
 * zeroes the sizes and saves the old ones as raw sizes. Removal of empty sections reads those raw
 * sizes after a trial run. Relaxation alternates assignments, reset and sizing until sizing asks
 * for no more. The evaluator's phase and its data segment record are shared between these steps.
 */
#include "linker/layout/section_layout.h"

#include <algorithm>
#include <utility>

#include "linker/layout/assignment_pass.h"
#include "linker/script/script_symbols.h"

namespace marlkit::vk {

namespace {

// The raw size is the size from the last layout, because the reset moves it there. An input made
// by the linker keeps the section even at size 0, unless that input is excluded.
bool is_removable(const section_record& section, const output_sections& sections) {
  const auto is_linker_made = [](const section_record* input) {
    return input->has(SECTION_LINKER_CREATED) && !input->has(EXCLUDE);
  };
  return section.rawsize == 0 && !section.has(KEEP) && section.owner &&
         section.owner->sections.contains(section) &&
         std::ranges::none_of(sections.inputs_of(section), is_linker_made);
}

bool holds_symbols(const link_context& link, const output_section_statement& section) {
  bool found = false;
  link.script.for_each_statement(section.children, [&](const script_statement& child) {
    const auto* statement = statement_as<assignment_statement>(child);
    const auto* assignment = statement ? statement->expression->as<exp_assignment>() : nullptr;
    found = found || (assignment && defines_symbol(*assignment, *link.info().link_hash));
  });
  return found;
}

class full_sizing {
 public:
  full_sizing(const link_context& link, sizing_mode mode)
      : link_(link), segment_(link.evaluator.data_segment), mode_(mode) {}

  bool run() {
    link_.evaluator.phase = exp_phase::allocating;
    segment_.phase = data_segment_phase::none;
    relax_again_ = sizing_pass(link_, mode_).run();
    if (segment_.phase == data_segment_phase::end_seen) {
      if (link_.info().relro && segment_.relro_end != 0)
        end_relro_on_page_boundary();
      else if (can_save_page())
        size_again(data_segment_phase::adjust);
    }
    link_.evaluator.phase = exp_phase::final;
    return relax_again_;
  }

 private:
  void size_again(data_segment_phase phase) {
    segment_.phase = phase;
    lang_reset_memory_regions(link_);
    if (sizing_pass(link_, mode_).run())
      relax_again_ = true;
  }

  // Whether the segment's first and last pages are so sparsely used that one would do.
  bool can_save_page() const {
    // The masks need a page size that is a power of two. With pages of 0x1000 bytes, a segment
    // from 0x1f00 to 0x2100 uses 0x100 bytes of its first page and 0x100 of its last; together
    // they fit into one page, so the answer is true.
    const uint64_t page_mask = segment_.page_size - 1;
    const uint64_t used_of_first = -segment_.base & page_mask;
    const uint64_t used_of_last = segment_.end & page_mask;
    return used_of_first != 0 && used_of_last != 0 &&
           (segment_.base & ~page_mask) != (segment_.end & ~page_mask) &&
           used_of_first + used_of_last <= segment_.page_size;
  }

  void end_relro_on_page_boundary() {
    const uint64_t unadjusted_base = segment_.base;
    const uint64_t min_base = align_up(segment_.min_base, segment_.max_page_size);
    uint64_t expected_end = align_up(segment_.relro_end, segment_.page_size);
    // With pages of 0x1000 bytes, a base of 0x5200 and an end at 0x5a00, the end should come to
    // 0x6000, so the base moves up by the same 0x600 to 0x5800.
    segment_.base += expected_end - segment_.relro_end;
    // If the base is now more than one maximum page above the lowest one, both values go back by a
    // maximum page, which keeps the expected end on a page boundary.
    if (min_base + segment_.max_page_size < segment_.base) {
      segment_.base -= segment_.max_page_size;
      expected_end -= segment_.max_page_size;
    }
    size_again(data_segment_phase::relro_adjust);

    // Alignment has pushed the area over the boundary: start that much earlier.
    const uint64_t alignment = largest_relro_alignment();
    if (segment_.relro_end > expected_end && alignment < segment_.page_size) {
      // Where the step would lead below the unadjusted base, the base goes up a page first; a
      // whole page does not change where in its page the area ends.
      if (segment_.base - alignment < unadjusted_base)
        segment_.base += segment_.page_size;
      segment_.base -= alignment;
      size_again(data_segment_phase::relro_adjust);
    }
    link_.info().relro_start = segment_.base;
    link_.info().relro_end = segment_.relro_end;
  }

  uint64_t largest_relro_alignment() const {
    unsigned power = 0;
    for (const section_record& section : link_.output().sections) {
      if (section.vma >= segment_.base && section.vma < segment_.relro_end)
        power = std::max(power, section.alignment_power);
    }
    return low_bits(power) + 1;
  }

  const link_context& link_;
  data_segment_state& segment_;
  sizing_mode mode_;
  bool relax_again_ = false;
};

bool lay_out_again(const link_context& link, sizing_mode mode) {
  // The assignments come before the reset, while the sizes of the last layout still stand.
  lang_do_assignments(link);
  lang_reset_memory_regions(link);
  return lang_size_sections(link, mode);
}

bool fills_memory(const section_record& input, const object_file& output) {
  const bool is_placed = input.output_section && input.output_section->owner == &output &&
                         !input.output_section->has(EXCLUDE);
  return is_placed && needs_memory(input) && input.size != 0;
}

}  // namespace

void strip_excluded_output_sections(const link_context& link, const output_sections& sections) {
  // If the evaluator is in the mark phase already, the raw sizes are taken as an earlier trial
  // left them. Otherwise a reset has to follow the trial, because it is what fills them.
  if (link.evaluator.phase != exp_phase::mark) {
    link.evaluator.phase = exp_phase::mark;
    link.evaluator.data_segment.phase = data_segment_phase::none;
    sizing_pass(link, sizing_mode::trial).run();
    lang_reset_memory_regions(link);
  }

  for (output_section_statement& statement : link.script.output_sections) {
    if (statement.disabled || !statement.section || !is_removable(*statement.section, sections))
      continue;
    // Symbols inside it still need the address that it would have had.
    statement.ignored = !holds_symbols(link, statement) && !statement.update_dot;
    statement.section->flags |= EXCLUDE;
    link.output().sections.remove(*statement.section);
  }
}

bool lang_size_sections(const link_context& link, sizing_mode mode) {
  return full_sizing(link, mode).run();
}

void lang_relax_sections(const link_context& link, bool need_layout) {
  link_info_record& info = link.info();
  const bool relaxing = link.options.command_line.relaxation == tristate::on;
  if (relaxing) {
    // On entry the field holds the number of passes, and then it counts them: with 2 it is 0, then
    // 1, and 2 at the end.
    const int pass_count = info.relax_pass;
    for (info.relax_pass = 0; info.relax_pass < pass_count; ++info.relax_pass) {
      info.relax_trip = 0;
      while (lay_out_again(link, sizing_mode::relaxing))
        ++info.relax_trip;
    }
  }
  if (relaxing || need_layout)
    lay_out_again(link, sizing_mode::checked);
}

void lang_reset_memory_regions(const link_context& link) {
  for (memory_region& region : link.script.regions) {
    region.current = region.origin;
    region.last_section = nullptr;
  }
  for (output_section_statement& statement : link.script.output_sections) {
    statement.processed_vma = false;
    statement.processed_lma = false;
    // A removed section is still sized for the sake of its symbols.
    if (statement.section && statement.section->has(EXCLUDE))
      statement.section->size = 0;
  }
  // Two resets without a sizing pass between them would leave raw sizes of 0, and sections with
  // contents would then look empty to `is_removable`.
  for (section_record& section : link.output().sections)
    section.rawsize = std::exchange(section.size, 0);
}

bool has_relro_contents(const link_context& link) {
  const data_segment_state& segment = link.evaluator.data_segment;
  bool inside = false;
  bool found = false;
  link.script.for_each_statement([&](const script_statement& statement) {
    if (const auto* assignment = statement_as<assignment_statement>(statement)) {
      // The two boundary statements are recognized by their address, and inputs that the walk
      // meets between them count as inside.
      if (assignment == segment.relro_start_statement)
        inside = true;
      else if (assignment == segment.relro_end_statement)
        inside = false;
    } else if (const auto* input = statement_as<input_section_statement>(statement)) {
      found = found || (inside && fills_memory(*input->section, link.output()));
    }
  });
  return found;
}

}  // namespace marlkit::vk
