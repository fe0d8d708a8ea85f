/*
 * Writes DWARF values at the end of the current section. Values that are not known yet get zeroed
 * space first and a fixup over it; a length field is reserved by `begin_length` and filled in by
 * `end_length`, which must run while the same section is current.
 */
#include "assembler/debug/dwarf_emitter.h"

namespace marlkit::qs {

section_record& dwarf_emitter::enter(std::string_view name) {
  section_record& section = out_.sections.subseg_new(name);
  section.flags = READONLY | DEBUGGING;
  return section;
}

void dwarf_emitter::bytes(std::initializer_list<int> values) {
  for (int value : values)
    out_.sections.frag_append_1_char(static_cast<uint8_t>(value));
}

dwarf_emitter::length_field dwarf_emitter::reserve(unsigned size) {
  // The space comes first, because `frag_now` must be the fragment that received it. If that grows
  // from 20 to 24 bytes, a 4-byte field lies at 20.
  zeros(size);
  frag& fragment = *out_.sections.here.frag_now;
  return {fragment, fragment.fix_size - size};
}

void dwarf_emitter::fixed_up(const expression& value, unsigned size) {
  const auto [fragment, where] = reserve(size);
  out_.target.cons_fix_new(fragment, where, size, value);
}

void dwarf_emitter::length(asm_symbol& start, asm_symbol& end) {
  fixed_up(expression::difference(end, start), address_size());
}

void dwarf_emitter::section_offset(section_record& section) {
  fixed_up(expression::symbol(out_.sections.section_symbol(section)), offset_size);
}

dwarf_emitter::length_field dwarf_emitter::begin_length() {
  return reserve(offset_size);
}

void dwarf_emitter::end_length(const length_field& field) {
  const current_location& here = out_.sections.here;
  const uint32_t start = field.where + offset_size;
  // The distance is already fixed. In one fragment, a field at 10 starts counting at 14, so with
  // 50 bytes written the length is 36.
  if (const std::optional<int64_t> between = frag_offset_fixed_p(field.fragment, *here.frag_now)) {
    const uint64_t size = static_cast<uint64_t>(*between) + here.frag_now_fix() - start;
    out_.sections.md_number_to_chars(field.fragment.bytes + field.where, size, offset_size);
    return;
  }
  // Code between the two fragments may still change size, so labels mark both ends and a fixup
  // supplies the difference.
  asm_symbol& start_label = out_.symbols.temp_new(*here.now_seg, start, field.fragment);
  out_.target.cons_fix_new(field.fragment, field.where, offset_size,
                           expression::difference(out_.symbols.temp_new_now(), start_label));
}

}  // namespace marlkit::qs
