// The symbol table of a link whose output format has no linker of its own. It is made of the
// inputs' own symbol records, changed to say what the link has decided.
#pragma once

#include "objfile/link/link_info.h"

namespace marlkit {

// Fills the output's `out_symbols`: the local symbols file by file, then the global ones.
[[nodiscard]] bool collect_output_symbols(object_file& output, link_info_record& info);

// Reads an input's symbols and gives the global ones the section and value of their entries.
[[nodiscard]] bool give_symbols_final_values(object_file& input, link_info_record& info);

}  // namespace marlkit
