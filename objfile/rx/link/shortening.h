// The rules that turn a marked instruction into a shorter one with the same effect. Each call takes
// an operand one step; further steps come with further passes. The operand's value must be known.
#pragma once

#include "objfile/rx/link/marked_instruction.h"

namespace marlkit {

// By where the instruction keeps the size of its displacement...
void shorten_displacement_b0_bits10(marked_instruction& insn, const rx_operand& operand);
void shorten_displacement_b0_bits32(marked_instruction& insn, const rx_operand& operand);
void shorten_displacement_b1_bits10(marked_instruction& insn, const rx_operand& operand);

// ... or of its immediate.
void shorten_immediate_b0_bits10(marked_instruction& insn, const rx_operand& operand);
void shorten_immediate_b1_bits32(marked_instruction& insn, const rx_operand& operand);

void shorten_branch(marked_instruction& insn, const rx_operand& target);

// MOV #imm, dsp[Rd], whose three-byte form depends on both operands at once.
void shorten_store_immediate(marked_instruction& insn);

}  // namespace marlkit
