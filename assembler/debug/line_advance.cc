#include "assembler/debug/line_advance.h"

#include <algorithm>
#include <utility>

#include "objfile/lines/dwarf.h"

namespace marlkit::qs {
namespace {

constexpr uint64_t last_opcode = 255;
// How far DW_LNS_const_add_pc moves the address.
constexpr uint64_t const_add_pc_delta = (last_opcode - line_opcode_base) / line_range;

struct pending_advance : frag_data {
  static constexpr frag_kind holder = FRAG_DWARF2DBG;

  line_step lines;
  code_place from;
  code_place to;
};

// Until the code's section has been laid out, the end may seem to lie before the start.
line_advance present_advance(const frag& fragment) {
  const auto& advance = fragment.relax_data<const pending_advance>();
  const uint64_t from = advance.from.address();
  return {advance.lines, std::max(from, advance.to.address()) - from};
}

}  // namespace

line_advance::line_advance(line_step lines, uint64_t address_delta) {
  if (!lines) {
    end_sequence(address_delta);
    return;
  }

  const bool is_far_line = *lines < line_base || *lines >= line_base + line_range;
  if (is_far_line)
    put(DW_LNS_advance_line, static_cast<uint64_t>(*lines), leb128_kind::sleb128);
  const int64_t lines_left = is_far_line ? 0 : *lines;

  if (lines_left == 0 && address_delta == 0) {
    put(DW_LNS_copy);
  } else if (!put_special_opcode(lines_left, address_delta)) {
    put(DW_LNS_advance_pc, address_delta, leb128_kind::uleb128);
    if (is_far_line)
      put(DW_LNS_copy);
    else
      put_special_opcode(lines_left, 0);
  }
}

void line_advance::end_sequence(uint64_t address_delta) {
  if (address_delta == const_add_pc_delta)
    put(DW_LNS_const_add_pc);
  else
    put(DW_LNS_advance_pc, address_delta, leb128_kind::uleb128);
  put(DW_LNS_extended_op, 1, leb128_kind::uleb128);
  put(DW_LNE_end_sequence);
}

// False, with nothing written, when the address moves too far for it.
bool line_advance::put_special_opcode(int64_t lines, uint64_t address_delta) {
  if (address_delta > 2 * const_add_pc_delta)
    return false;
  uint64_t opcode =
      static_cast<uint64_t>(lines - line_base + line_opcode_base) + line_range * address_delta;
  if (opcode > last_opcode) {
    opcode -= line_range * const_add_pc_delta;
    if (opcode > last_opcode)
      return false;
    put(DW_LNS_const_add_pc);
  }
  put(static_cast<int>(opcode));
  return true;
}

void line_advance::put(int opcode, uint64_t operand, leb128_kind kind) {
  put(opcode);
  size_ += output_leb128(&bytes_[size_], operand, kind);
}

void emit_line_advance(section_table& sections, line_step lines, code_place from, code_place to) {
  if (const std::optional<int64_t> between = frag_offset_fixed_p(*from.fragment, *to.fragment)) {
    const uint64_t distance = static_cast<uint64_t>(*between) + to.offset - from.offset;
    sections.append_bytes(line_advance(lines, distance).bytes());
    return;
  }
  sections.frag_var({.kind = FRAG_DWARF2DBG,
                     .max_chars = line_advance(lines, UINT64_MAX).bytes().size(),
                     .relax_data = sections.notes.make<pending_advance>(
                         pending_advance{.lines = lines, .from = from, .to = to})});
}

// The fragment's relaxed size is the size that the advance has had so far.
int64_t line_advance_relaxer::estimate_size_before_relax(frag& fragment) {
  fragment.set_relaxed_size(static_cast<uint32_t>(present_advance(fragment).bytes().size()));
  return fragment.relaxed_size();
}

void line_advance_relaxer::convert_frag(frag& fragment, section_record&) {
  const line_advance advance = present_advance(fragment);
  std::ranges::copy(advance.bytes(), fragment.tail());
  fragment.fix_size += fragment.relaxed_size();
}

}  // namespace marlkit::qs
