// The header of a DWARF 2 or 3 line program. Its texts point into the section that was read.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "support/byte_reader.h"
#include "support/bytes.h"

namespace marlkit {

struct dwarf_file_entry {
  std::string_view name;
  uint64_t directory = 0;  // counted from 1; 0 is the compilation directory
  uint64_t time = 0;
  uint64_t size = 0;
};

dwarf_file_entry read_file_entry(byte_reader& in);

struct line_program_header {
  uint16_t version = 0;
  uint64_t header_length = 0;
  uint8_t minimum_instruction_length = 0;
  uint8_t default_is_stmt = 0;
  int8_t line_base = 0;
  uint8_t line_range = 0;
  uint8_t opcode_base = 0;
  byte_span operand_counts;  // of the standard opcodes, from opcode 1
  std::vector<std::string_view> directories;
  std::vector<dwarf_file_entry> files;

  // DW_LNS_const_add_pc advances the address as this one does.
  static constexpr uint8_t last_special_opcode = 255;

  bool is_special(uint8_t opcode) const { return opcode >= opcode_base; }
  unsigned operand_count(uint8_t opcode) const {
    return opcode <= operand_counts.size() ? operand_counts[opcode - 1] : 0;
  }

  // The effects of a special opcode. `line_range` must not be 0.
  uint64_t address_advance(uint8_t opcode) const {
    return uint64_t{minimum_instruction_length} * ((opcode - opcode_base) / line_range);
  }
  int line_advance(uint8_t opcode) const { return line_base + (opcode - opcode_base) % line_range; }
};

// Reads from after the initial length up to the first opcode.
line_program_header read_line_program_header(byte_reader& in, unsigned offset_size);

}  // namespace marlkit
