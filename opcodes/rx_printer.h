// Prints RX instructions in assembly syntax.
#pragma once

#include "opcodes/disasm_context.h"

namespace marlkit {

// The print routine for RX. An instruction that cannot be read to its end is reported through the
// context's memory_error and gives -1.
//
// In the instruction's syntax template "%s" stands for its size, "%N" for operand N, "%aN" for
// that operand as an address, "%xN" for it in hexadecimal, and "%SN" for its size if it is memory.
int print_insn_rx(uint64_t address, disasm_context& context);

}  // namespace marlkit
