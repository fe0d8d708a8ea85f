// The walk itself, and the statements inside an output section.

#include "linker/layout/sizing_pass.h"

#include <algorithm>
#include <iterator>

#include "support/overloaded.h"

namespace marlkit::vk {

namespace {

constexpr uint8_t zero_fill[] = {0};

// Size zero marks a padding as free: the walk clears each one it reaches, and insert_pad sets the
// size again when it uses one.
padding_statement* unused_padding(const script_statement& statement) {
  auto* padding = statement_as<padding_statement>(statement);
  return padding && padding->size == 0 ? padding : nullptr;
}

}  // namespace

bool needs_memory(const section_record& section) {
  const bool is_thread_zeros = section.has(THREAD_LOCAL) && !section.has(LOAD);
  // Zeros such as .tbss are left out, while initialized thread-local data has LOAD and counts.
  return section.has(ALLOC) && !section.has(NEVER_LOAD) && !is_thread_zeros;
}

bool occupies_addresses(const section_record& output_section, const link_info_record& info) {
  return info.relocatable || output_section.has(CONTENTS) || !output_section.has(THREAD_LOCAL);
}

bool sizing_pass::run() {
  link_.evaluator.start_iteration();
  size_list(link_.script.statement_list, {link_.script.abs_output_section(), {}, 0});
  return relax_again_;
}

// The cursor is a copy, so a fill set in a nested list ends with that list; only the dot is handed
// back. The section behind it is shared, and its size grows across nested lists.
uint64_t sizing_pass::size_list(script_statement_list& list, cursor at) {
  const auto reserve = [&](auto& statement, uint64_t size) {
    statement.output_section = &at.section();
    statement.output_offset = at.offset();
    at.dot += size;
    at.section().size += size;
  };

  list_position position;
  const overloaded size_statement{
      [&](output_section_statement& statement) { size_output_section(statement, at.dot); },
      [&](assignment_statement&) { size_assignment(list, position, at); },
      [&](input_section_statement&) { size_input_section(list, position, at); },
      [&](wild_statement& wild) { at.dot = size_list(wild.children, at); },
      [&](group_statement& group) { at.dot = size_list(group.children, at); },
      [&](constructors_statement&) { at.dot = size_list(link_.script.constructor_list, at); },
      [&](object_symbols_statement&) { link_.info().object_symbols_section = &at.section(); },
      [&](fill_statement& statement) {
        statement.output_section = &at.section();
        at.fill = statement.fill;
      },
      [&](data_statement& data) {
        // The value comes later, but the symbols in it have to be asked for.
        uint64_t dot = at.dot;
        // Folding gets a copy of the dot, so only the size reserved below moves the real one.
        link_.evaluator.fold_tree(*data.expression, absolute_section(), dot);
        reserve(data, size_of(data.kind));
      },
      [&](reloc_statement& reloc) { reserve(reloc, oxl_get_reloc_size(*reloc.kind)); },
      [&](padding_statement& padding) {
        // Left from an earlier pass. It grows again if it is still needed.
        padding.size = 0;
        padding.output_offset = at.offset();
      },
      [](auto&) {},
  };
  // Handlers insert paddings while this iterator is in use, so the list must keep iterators valid
  // on insertion.
  for (position = list.begin(); position != list.end(); ++position)
    visit_statement(*position, size_statement);
  return at.dot;
}

// Leaves `position` on the padding when the assignment opens a gap.
void sizing_pass::size_assignment(script_statement_list& list, list_position& position,
                                  cursor& at) {
  const assignment_statement& statement = *statement_as<assignment_statement>(*position);
  uint64_t new_dot = at.dot;
  // Cleared first, so that note_relro_bound sees only a marker set by this very expression.
  link_.evaluator.data_segment.marker = relro_marker::none;
  link_.evaluator.fold_tree(*statement.expression, at.section(), new_dot);
  note_relro_bound(statement);
  if (at.statement.ignored)
    return;

  // Outside output sections the dot moves without padding, and the default region follows it.
  if (at.section().is_absolute()) {
    link_.script.regions.default_region().current = new_dot;
  } else if (new_dot != at.dot) {
    const auto next = std::next(position);
    // The walk has not reached this padding yet, so it still has its size from the earlier pass.
    // Zeroing it lets insert_pad take it over instead of adding a second one.
    if (auto* earlier = next == list.end() ? nullptr : statement_as<padding_statement>(*next))
      earlier->size = 0;
    insert_pad(list, next, new_dot - at.dot, at);
    // Stepping onto the padding makes the loop pass over it; visiting it would reset the size just
    // set.
    ++position;
    if (at.statement.type != section_type::noload)
      at.section().flags |= ALLOC;
  }
  at.dot = new_dot;
}

void sizing_pass::note_relro_bound(const assignment_statement& assignment) {
  data_segment_state& segment = link_.evaluator.data_segment;
  if (segment.marker == relro_marker::none)
    return;
  const assignment_statement*& bound = segment.marker == relro_marker::start
                                           ? segment.relro_start_statement
                                           : segment.relro_end_statement;
  // A script may call the marking function in more than one assignment; the first bounds the area.
  if (!bound)
    bound = &assignment;
}

void sizing_pass::size_input_section(script_statement_list& list, list_position position,
                                     cursor& at) {
  section_record& input = *statement_as<input_section_statement>(*position)->section;
  section_record& output = at.section();
  // Relaxing comes first because it may change the size that is used below.
  if (mode_ == sizing_mode::relaxing)
    relax(input);
  // An excluded section takes no room: the dot, the output size and the alignment stay as they
  // were.
  if (input.has(EXCLUDE)) {
    input.output_offset = input.vma - output.vma;
    return;
  }

  // The statement's alignment replaces the section's own, even with a lower one. The output
  // section then takes the strictest among its inputs.
  input.alignment_power = at.statement.subsection_alignment.value_or(input.alignment_power);
  output.alignment_power = std::max(output.alignment_power, input.alignment_power);
  // With the output at 0x1000, a dot of 0x1003 and alignment power 4, the start is 0x1010 and the
  // pad 0xd. An input of 0x20 bytes then leaves the dot at 0x1030 and the output size at 0x30.
  const uint64_t start = align_to_power(at.dot, input.alignment_power);
  if (start != at.dot)
    insert_pad(list, position, start - at.dot, at);

  input.output_offset = start - output.vma;
  at.dot = start + input.size;
  // Set from the dot rather than added to, so the pad that insert_pad has already counted is not
  // counted twice.
  output.size = at.offset();
}

void sizing_pass::relax(section_record& input) {
  // An empty result means failure, while false means that this section needs no further trip.
  const std::optional<bool> again = input.owner->target->relax_section(input, link_.info());
  if (!again)
    link_.messages.fatal("%P%F: can't relax section: %E\n");
  if (*again)
    relax_again_ = true;
}

// Takes over a padding of an earlier pass on either side of the place, unless this pass has
// already given it a gap to fill.
void sizing_pass::insert_pad(script_statement_list& list, list_position before, uint64_t size,
                             const cursor& at) {
  padding_statement* padding = nullptr;
  if (before != list.begin())
    padding = unused_padding(*std::prev(before));
  if (!padding && before != list.end())
    padding = unused_padding(*before);
  if (!padding) {
    padding = link_.script.storage.make<padding_statement>();
    // The fill is chosen only for a new padding; one taken over keeps the fill it was made with.
    padding->fill = at.fill.empty() ? zero_fill : at.fill;
    list.emplace(before, padding);
  }

  padding->output_section = &at.section();
  padding->output_offset = at.offset();
  padding->size = size;
  // The size grows here, but moving the dot past the gap is left to the caller.
  at.section().size += size;
}

}  // namespace marlkit::vk
