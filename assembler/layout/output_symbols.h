// Decides which symbols the object gets, and hands them to the library.
#pragma once

#include "assembler/layout/object_writer.h"

namespace marlkit::qs {

// Takes off the chain what is not to be written, and gives the rest their final values.
void finish_symbols(const write_out& job);

// Makes the chain the output's symbol table, and freezes it.
void set_symtab(const write_out& job);

}  // namespace marlkit::qs
