// Decodes the instructions of one CIE or FDE.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/dwarf/debug_section.h"
#include "tools/dwarf/frame_table.h"

namespace marlkit::dwarf_dump {

enum class frame_effect : uint8_t {
  none,
  advance,
  set_location,
  set_rule,
  restore_rule,
  remember_state,
  restore_state,
  define_cfa,
  define_cfa_register,
  define_cfa_offset,
  define_cfa_expression,
  unknown,
};

struct frame_instruction {
  uint8_t opcode = 0;
  frame_effect effect = frame_effect::unknown;
  const char* text = "";  // the format of its line in the dump
  column_rule rule = column_rule::unreferenced;
  uint64_t reg = 0;
  int64_t value = 0;  // a distance, location, offset or second register, with its factor applied
  byte_span expression;

  bool names_column() const {
    return effect == frame_effect::set_rule || effect == frame_effect::restore_rule;
  }
};

// Reads to the end of `in`, or up to and including an unknown instruction.
std::vector<frame_instruction> read_frame_instructions(const debug_section& section, byte_reader in,
                                                       const cfi_chunk& chunk);

}  // namespace marlkit::dwarf_dump
