// The opcodes with which a DWARF line program steps from one row to the next.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "assembler/debug/dwarf_line_table.h"
#include "assembler/layout/hooks.h"
#include "assembler/layout/section_table.h"
#include "support/bytes.h"

namespace marlkit::qs {

// The parameters of our line programs' special opcodes.
inline constexpr int line_base = -5;
inline constexpr int line_range = 14;
inline constexpr int line_opcode_base = 13;

// How far the line moves; none ends the sequence.
using line_step = std::optional<int64_t>;

// The shortest encoding of one step.
class line_advance {
 public:
  line_advance(line_step lines, uint64_t address_delta);

  byte_span bytes() const { return {bytes_.data(), size_}; }

 private:
  void end_sequence(uint64_t address_delta);
  bool put_special_opcode(int64_t lines, uint64_t address_delta);
  void put(int opcode) { bytes_[size_++] = static_cast<uint8_t>(opcode); }
  void put(int opcode, uint64_t operand, leb128_kind kind);

  std::array<uint8_t, 2 * (1 + max_leb128_size) + 1> bytes_;
  size_t size_ = 0;
};

// Appends the step to the current section; as a fragment if the distance is not known yet.
void emit_line_advance(section_table& sections, line_step lines, code_place from, code_place to);

class line_advance_relaxer final : public frag_relaxer {
 public:
  int64_t estimate_size_before_relax(frag& fragment) override;
  void convert_frag(frag& fragment, section_record& section) override;
};

}  // namespace marlkit::qs
