#include "objfile/rx/link/marked_instruction.h"

#include "objfile/rx/link/markers.h"

namespace marlkit {
namespace {

void set_type(elf_rela_record& reloc, uint32_t type) {
  reloc.r_info = elf_reloc_info(reloc.symbol_index(), type);
}

}  // namespace

std::optional<uint32_t> next_smaller_reloc(uint32_t type) {
  switch (type) {
    case R_RX_DIR32: return R_RX_DIR24S;
    case R_RX_DIR24S: return R_RX_DIR16S;
    case R_RX_DIR16:
    case R_RX_DIR16S:
    case R_RX_OV_16_OP: return R_RX_DIR8S;
    case R_RX_DIR16U: return R_RX_DIR8U;
    case R_RX_DIR24S_PCREL: return R_RX_DIR16S_PCREL;
    case R_RX_DIR16S_PCREL: return R_RX_DIR8S_PCREL;
    case R_RX_DIR8S_PCREL: return R_RX_DIR3U_PCREL;
    case R_RX_DIR16UL: return R_RX_DIR8UL;
    case R_RX_DIR16UW: return R_RX_DIR8UW;
    case R_RX_OV_32_OP: return R_RX_OV_24_OP;
    case R_RX_OV_24_OP: return R_RX_OV_16_OP;
    case R_RX_ABS32: return R_RX_ABS24S;
    case R_RX_ABS24S: return R_RX_ABS16S;
    case R_RX_ABS16: return R_RX_ABS8;
    case R_RX_ABS16U: return R_RX_ABS8U;
    case R_RX_ABS16S: return R_RX_ABS8S;
    case R_RX_ABS24S_PCREL: return R_RX_ABS16S_PCREL;
    case R_RX_ABS16S_PCREL: return R_RX_ABS8S_PCREL;
    case R_RX_ABS16UL: return R_RX_ABS8UL;
    case R_RX_ABS16UW: return R_RX_ABS8UW;
    default: return std::nullopt;
  }
}

std::optional<uint64_t> marked_instruction::branch_after(const rx_operand& operand) const {
  const bool follows = &operand.run.back() == &relocs_.back() && next_marker_ &&
                       is_marker(*next_marker_, RELAX_BRANCH);
  return follows ? std::optional(context_.bytes.moved(next_marker_->r_offset)) : std::nullopt;
}

void marked_instruction::remove(size_t position, size_t count) {
  context_.bytes.remove(position, count);
  for (elf_rela_record& reloc : operand_relocs()) {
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
