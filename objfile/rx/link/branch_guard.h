// Shortening can make a branch longer: its lower end moves down, while alignment holds the upper
// end in place. The guard watches the branches that have little reach to spare, and freezes the
// code whose shortening would break one.
#pragma once

#include "objfile/rx/link/operand.h"

namespace marlkit {

class branch_guard {
 public:
  // For one pass. The relocations are sorted, and `operands` sees the section as it is before it.
  branch_guard(const section_record& section, std::span<elf_rela_record> relocs,
               std::span<const alignment_point> points, const rx_operand_reader& operands);

  bool is_watching() const { return !branches_.empty(); }
  bool is_frozen(uint64_t offset) const { return offset < frozen_.size() && frozen_[offset]; }

  // After a trial of the pass. True when it has broken a branch, and must be done again.
  bool freeze_for_broken_branches(const shrinking_section& result);

 private:
  struct tight_branch {
    uint64_t from;
    uint64_t to;
    rx_value_range reach;
    // From here to the branch's lower end everything moves by whole units of the largest alignment.
    uint64_t anchor;
    bool is_protected = false;
  };

  void protect(tight_branch& branch);

  std::vector<tight_branch> branches_;
  std::vector<bool> frozen_;
  bool has_failed_before_ = false;
};

}  // namespace marlkit
