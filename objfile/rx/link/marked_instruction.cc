/*
 * Keeps an instruction's relocations in step as a rule of relaxation rewrites its bytes. Removing
 * bytes moves the operand fields behind them, and retyping an operand changes only the last
 * relocation of its run, the one that stands for the field. What the new relocations can no longer
 * check is copied into the link's state for a later check.
 */
#include "objfile/rx/link/marked_instruction.h"

#include <array>

#include "objfile/rx/link/markers.h"
#include "objfile/rx/relocation_types.h"

namespace marlkit {
namespace {

void set_type(elf_rela_record& reloc, uint32_t type) {
  reloc.r_info = elf_reloc_info(reloc.symbol_index(), type);
}

}  // namespace

std::optional<uint32_t> next_smaller_reloc(uint32_t type) {
  static constexpr auto smaller = [] {
    std::array<uint32_t, elf_reloc_type_limit> types{};
#define RX_RELOC_SMALLER(name, number, size, bits, mode, overflow, shift, field, shorter, ...) \
  types[name] = shorter;
    RX_RELOC_TYPES(RX_RELOC_SMALLER)
#undef RX_RELOC_SMALLER
    return types;
  }();
  if (type >= smaller.size() || smaller[type] == R_RX_NONE)
    return std::nullopt;
  return smaller[type];
}

std::optional<uint64_t> marked_instruction::branch_after(const rx_operand& operand) const {
  const bool follows = &operand.run.back() == &relocs_.back() && next_marker_ &&
                       is_marker(*next_marker_, RELAX_BRANCH);
  return follows ? std::optional(context_.bytes.moved(next_marker_->r_offset)) : std::nullopt;
}

void marked_instruction::remove(size_t position, size_t count) {
  context_.bytes.remove(position, count);
  for (elf_rela_record& reloc : operand_relocs()) {
    // With the instruction at 0x100, removing 2 bytes at position 1 takes a field at 0x104 to
    // 0x102, and one at 0x102, inside the gap, to 0x101. A field at 0x101 itself stays.
    if (reloc.r_offset > offset() + position)
      reloc.r_offset = std::max(reloc.r_offset, offset() + position + count) - count;
  }
}

void marked_instruction::retype(const rx_operand& operand, uint32_t type) {
  set_type(operand.run.back(), type);
}

void marked_instruction::retype(const rx_operand& operand, uint32_t type, size_t position) {
  retype(operand, type);
  // The whole run moves, or sorting would tear it apart.
  for (elf_rela_record& reloc : operand.run)
    reloc.r_offset = offset() + position;
}

void marked_instruction::drop(const rx_operand& operand, int64_t flag) {
  // This must come before the types are cleared, because it copies the run as it stands and a run
  // of R_RX_NONE could not be evaluated later.
  assume(operand, {0, 0});
  for (elf_rela_record& reloc : operand.run)
    set_type(reloc, R_RX_NONE);
  marker().r_addend &= ~flag;
  if ((marker().r_addend & RELAX_RELOC_COUNT) != 0)
    --marker().r_addend;
}

void marked_instruction::assume(const rx_operand& operand, rx_value_range range) {
  context_.link.backend<rx_link_state>().assumptions.push_back(
      {&context_.section, {operand.run.begin(), operand.run.end()}, range});
}

}  // namespace marlkit
