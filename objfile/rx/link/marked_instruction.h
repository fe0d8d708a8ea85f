// One instruction that a marker points out, with its relocations, and the edits that the rules of
// relaxation are made of. Positions count from the instruction's first byte.
#pragma once

#include "objfile/rx/link/operand.h"

namespace marlkit {

// What a pass over a section gives each of its instructions.
struct relax_context {
  link_info_record& link;
  section_record& section;
  shrinking_section& bytes;
  const rx_operand_reader& operands;
  bool allows_three_bit_branches;
  bool wants_another_pass = false;
};

// The type for the same field one size smaller; nothing when there is none.
std::optional<uint32_t> next_smaller_reloc(uint32_t type);

class marked_instruction {
 public:
  // `relocs` are the marker and all up to the next marker, at their current offsets. The section's
  // cursor stands on the instruction.
  marked_instruction(relax_context& context, std::span<elf_rela_record> relocs,
                     const elf_rela_record* next_marker)
      : context_(context), relocs_(relocs), next_marker_(next_marker) {}

  relax_context& context() const { return context_; }
  elf_rela_record& marker() const { return relocs_.front(); }
  std::span<elf_rela_record> operand_relocs() const { return relocs_.subspan(1); }
  uint64_t offset() const { return marker().r_offset; }

  // Whether the section holds that many bytes of the instruction. A rule asks before it edits.
  bool has_bytes(size_t count) const { return count <= context_.bytes.bytes_at_cursor().size(); }
  // 0 beyond them.
  uint8_t byte(size_t position) const {
    return has_bytes(position + 1) ? context_.bytes.bytes_at_cursor()[position] : 0;
  }
  void set_byte(size_t position, unsigned value) {
    context_.bytes.bytes_at_cursor()[position] = static_cast<uint8_t>(value);
  }

  // The current offset of a marked branch whose marker directly follows the operand.
  std::optional<uint64_t> branch_after(const rx_operand& operand) const;

  void remove(size_t position, size_t count);
  // Gives the operand's field another type and, if asked, puts it at another position.
  void retype(const rx_operand& operand, uint32_t type);
  void retype(const rx_operand& operand, uint32_t type, size_t position);
  // For an operand that no longer takes any bytes; `flag` is the marker's for it.
  void drop(const rx_operand& operand, int64_t flag);
  // Has the final link check what the operand's new relocation will not.
  void assume(const rx_operand& operand, rx_value_range range);

  // For an instruction that has reached its shortest form.
  void retire_marker() { marker().r_addend = 0; }
  void ask_for_another_pass() { context_.wants_another_pass = true; }

 private:
  relax_context& context_;
  std::span<elf_rela_record> relocs_;
  const elf_rela_record* next_marker_;  // Still at its old offset.
};

}  // namespace marlkit
