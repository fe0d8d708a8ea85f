// The value that a run of relocations would give an instruction's operand as addresses now stand.
#pragma once

#include <optional>
#include <span>

#include "objfile/rx/link/link_state.h"
#include "objfile/rx/link/shrinking_section.h"

namespace marlkit {

struct rx_operand {
  // Stack operations and then the relocation of the field itself. Empty when none was found.
  std::span<elf_rela_record> run;
  // Nothing when it cannot be known yet, or the run is broken.
  std::optional<int64_t> value;
  unsigned scale_power = 0;

  // The last symbol that the value was made of, if it is defined.
  const section_record* home = nullptr;
  uint64_t offset_in_home = 0;  // With the addend, and before this pass moved anything.

  uint32_t type() const { return run.back().type(); }
  uint64_t scaled() const { return static_cast<uint64_t>(*value) >> scale_power; }
};

class rx_operand_reader {
 public:
  // While the section is being relaxed, `shrinking` tells where its symbols have got to.
  rx_operand_reader(link_info_record& link, section_record& section,
                    std::span<const elf_sym_record> local_symbols,
                    const shrinking_section* shrinking)
      : link_(link), section_(section), local_symbols_(local_symbols), shrinking_(shrinking) {}

  // Takes the next run off the front of the relocations, passing over any R_RX_NONE.
  rx_operand rx_offset_for_reloc(std::span<elf_rela_record>& relocs) const;

 private:
  std::optional<int64_t> evaluate(rx_operand& operand) const;
  std::optional<uint64_t> pushed_value(const elf_rela_record& reloc, rx_operand& operand) const;
  std::optional<uint64_t> symbol_value(const elf_rela_record& reloc, rx_operand& operand) const;
  std::optional<uint64_t> special_symbol(std::string_view name) const;
  std::optional<uint64_t> address_of(const section_record* home, uint64_t offset) const;

  link_info_record& link_;
  section_record& section_;
  std::span<const elf_sym_record> local_symbols_;
  const shrinking_section* shrinking_;
};

// Reports each operand that has left the range for which its instruction was shortened.
[[nodiscard]] bool rx_check_operand_assumptions(link_info_record& link);

}  // namespace marlkit
