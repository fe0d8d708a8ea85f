/*
 * Turns the call-frame instructions of a CIE or FDE into frame_instruction records without
 * carrying them out. A table gives the effect, dump format, operand and register rule of each
 * known opcode. instruction_reader splits the opcode byte, finds its form and reads the operands
 * in stream order, scaling them by the chunk's factors. The factors and fde_encoding of the chunk
 * must therefore be set before the call.
 */
#include "tools/dwarf/frame_instructions.h"

#include <algorithm>

#include "objfile/lines/dwarf.h"
#include "objfile/lines/dwarf_fields.h"

namespace marlkit::dwarf_dump {
namespace {

// What follows the opcode and the register, if there is one.
enum class operand : uint8_t {
  none,
  // The low six bits of the opcode byte are the distance, so no further input is read.
  delta_in_opcode,
  delta8,
  delta16,
  delta32,
  delta64,
  location,
  number,
  factored,
  factored_signed,
  // An unsigned number that is negated before the data factor applies: 2 with a factor of -4 gives
  // +8.
  factored_negated,
  block,
};

struct instruction_form {
  uint8_t opcode;
  // The interpreter chooses its arguments by effect, so the conversions must agree with what it
  // passes for that effect. For set_rule these are a prefix, a register name and the value, in
  // that order.
  const char* text;
  frame_effect effect = frame_effect::none;
  operand value = operand::none;
  column_rule rule = column_rule::unreferenced;
};

using effect = frame_effect;
using enum column_rule;

// Entries are found by opcode, so their order is free. A text without a newline is left open on
// purpose: the interpreter adds the second register or the expression and then ends the line.
constexpr instruction_form forms[] = {
    {DW_CFA_nop, "  DW_CFA_nop\n"},
    {DW_CFA_set_loc, "  DW_CFA_set_loc: %08lx\n", effect::set_location, operand::location},
    {DW_CFA_advance_loc1, "  DW_CFA_advance_loc1: %ld to %08lx\n", effect::advance,
     operand::delta8},
    {DW_CFA_advance_loc2, "  DW_CFA_advance_loc2: %ld to %08lx\n", effect::advance,
     operand::delta16},
    {DW_CFA_advance_loc4, "  DW_CFA_advance_loc4: %ld to %08lx\n", effect::advance,
     operand::delta32},
    {DW_CFA_offset_extended, "  DW_CFA_offset_extended: %s%s at cfa%+ld\n", effect::set_rule,
     operand::factored, at_offset},
    {DW_CFA_restore_extended, "  DW_CFA_restore_extended: %s%s\n", effect::restore_rule},
    {DW_CFA_undefined, "  DW_CFA_undefined: %s%s\n", effect::set_rule, operand::none, undefined},
    {DW_CFA_same_value, "  DW_CFA_same_value: %s%s\n", effect::set_rule, operand::none, same_value},
    {DW_CFA_register, "  DW_CFA_register: %s%s in ", effect::set_rule, operand::number,
     in_register},
    {DW_CFA_remember_state, "  DW_CFA_remember_state\n", effect::remember_state},
    {DW_CFA_restore_state, "  DW_CFA_restore_state\n", effect::restore_state},
    {DW_CFA_def_cfa, "  DW_CFA_def_cfa: %s ofs %d\n", effect::define_cfa, operand::number},
    {DW_CFA_def_cfa_register, "  DW_CFA_def_cfa_register: %s\n", effect::define_cfa_register},
    {DW_CFA_def_cfa_offset, "  DW_CFA_def_cfa_offset: %d\n", effect::define_cfa_offset,
     operand::number},
    {DW_CFA_def_cfa_expression, "  DW_CFA_def_cfa_expression (", effect::define_cfa_expression,
     operand::block},
    {DW_CFA_expression, "  DW_CFA_expression: %s%s (", effect::set_rule, operand::block,
     expression},
    {DW_CFA_offset_extended_sf, "  DW_CFA_offset_extended_sf: %s%s at cfa%+ld\n", effect::set_rule,
     operand::factored_signed, at_offset},
    {DW_CFA_def_cfa_sf, "  DW_CFA_def_cfa_sf: %s ofs %d\n", effect::define_cfa,
     operand::factored_signed},
    {DW_CFA_def_cfa_offset_sf, "  DW_CFA_def_cfa_offset_sf: %d\n", effect::define_cfa_offset,
     operand::factored_signed},
    {DW_CFA_val_offset, "  DW_CFA_val_offset: %s%s at cfa%+ld\n", effect::set_rule,
     operand::factored, value_at_offset},
    {DW_CFA_val_offset_sf, "  DW_CFA_val_offset_sf: %s%s at cfa%+ld\n", effect::set_rule,
     operand::factored_signed, value_at_offset},
    {DW_CFA_val_expression, "  DW_CFA_val_expression: %s%s (", effect::set_rule, operand::block,
     value_expression},
    {DW_CFA_MIPS_advance_loc8, "  DW_CFA_MIPS_advance_loc8: %ld to %08lx\n", effect::advance,
     operand::delta64},
    {DW_CFA_GNU_window_save, "  DW_CFA_GNU_window_save\n"},
    {DW_CFA_GNU_args_size, "  DW_CFA_GNU_args_size: %ld\n", effect::none, operand::number},
    {DW_CFA_GNU_negative_offset_extended,
     "  DW_CFA_GNU_negative_offset_extended: %s%s at cfa%+ld\n", effect::set_rule,
     operand::factored_negated, at_offset},
    {DW_CFA_advance_loc, "  DW_CFA_advance_loc: %d to %08lx\n", effect::advance,
     operand::delta_in_opcode},
    {DW_CFA_offset, "  DW_CFA_offset: %s%s at cfa%+ld\n", effect::set_rule, operand::factored,
     at_offset},
    {DW_CFA_restore, "  DW_CFA_restore: %s%s\n", effect::restore_rule},
};

class instruction_reader {
 public:
  instruction_reader(const debug_section& section, byte_reader& in, const cfi_chunk& chunk)
      : section_(section), in_(in), chunk_(chunk) {}

  frame_instruction read() {
    const uint8_t byte = in_.u8();
    const uint8_t primary = byte & cfa_primary_opcode_mask;
    const uint8_t embedded = byte & cfa_embedded_operand_mask;

    frame_instruction instruction;
    // If the top two bits are set to anything but zero, they alone are the opcode and the low six
    // bits are an operand. Byte 0x83 is thus DW_CFA_offset (0x80) for register 3, while 0x0e has
    // no top bits and is looked up whole.
    instruction.opcode = primary != 0 ? primary : byte;
    const instruction_form* form =
        std::ranges::find(forms, instruction.opcode, &instruction_form::opcode);
    // Nobody can tell how long the operands of an unknown opcode are, so none are read and the
    // effect stays unknown.
    if (form == std::end(forms))
      return instruction;
    instruction.effect = form->effect;
    instruction.text = form->text;
    instruction.rule = form->rule;

    // The register precedes the other operand in the stream, so it must be read first.
    // DW_CFA_offset and DW_CFA_restore carry it in the opcode byte; the others have it as a
    // ULEB128.
    if (instruction.names_column() || form->effect == effect::define_cfa ||
        form->effect == effect::define_cfa_register)
      instruction.reg = primary != 0 ? embedded : in_.uleb128();
    if (form->value == operand::block)
      instruction.expression = read_clipped_block(in_, in_.uleb128());
    else
      instruction.value = static_cast<int64_t>(read_value(form->value, embedded));
    return instruction;
  }

 private:
  uint64_t read_value(operand kind, uint8_t embedded) {
    const uint64_t code_factor = chunk_.code_factor;
    // Widening through int64_t keeps the sign, and the unsigned products then wrap instead of
    // overflowing. An operand of 2 with a factor of -8 becomes 2^64 - 16, which read() casts back
    // to -16.
    const auto data_factor = static_cast<uint64_t>(int64_t{chunk_.data_factor});
    switch (kind) {
      case operand::delta_in_opcode: return embedded * code_factor;
      case operand::delta8: return in_.u8() * code_factor;
      case operand::delta16: return in_.u16() * code_factor;
      case operand::delta32: return in_.u32() * code_factor;
      case operand::delta64: return in_.u64() * code_factor;
      case operand::location: return section_.get_encoded_value(in_, chunk_.fde_encoding);
      case operand::number: return in_.uleb128();
      case operand::factored: return in_.uleb128() * data_factor;
      case operand::factored_signed: return static_cast<uint64_t>(in_.sleb128()) * data_factor;
      case operand::factored_negated: return -in_.uleb128() * data_factor;
      default: return 0;
    }
  }

  const debug_section& section_;
  // A reference, so that the loop in read_frame_instructions sees its own reader move on.
  byte_reader& in_;
  const cfi_chunk& chunk_;
};

}  // namespace

std::vector<frame_instruction> read_frame_instructions(const debug_section& section, byte_reader in,
                                                       const cfi_chunk& chunk) {
  std::vector<frame_instruction> instructions;
  instruction_reader reader(section, in, chunk);
  while (!in.at_end()) {
    instructions.push_back(reader.read());
    // The unknown instruction stays in the result for the interpreter to report. Decoding stops
    // there because the start of the next instruction is not known.
    if (instructions.back().effect == frame_effect::unknown)
      break;
  }
  return instructions;
}

}  // namespace marlkit::dwarf_dump
