// Decides which symbols the object gets, and hands them to the library.
#pragma once

#include "assembler/layout/object_writer.h"

namespace marlkit::qs {

// Takes off the chain what is not to be written, and gives the rest their final values. Returns
// their library symbols in the order of the chain, marked as written.
symbol_vector finish_symbols(const write_out& job);

// Makes those the output's symbol table, and freezes the chain.
void set_symtab(const write_out& job, symbol_vector table);

}  // namespace marlkit::qs
