// The symbol table of an output that is not made by a link.
#pragma once

#include <cstdint>
#include <optional>

#include "objfile/core/object_file.h"
#include "objfile/core/string_index_table.h"

namespace marlkit {

// A string table that begins with the empty string, as ELF wants it.
string_index_table _oxl_elf_stringtab_init();

// Puts `out_symbols` in the order of the table, with a symbol for every section, leaves each
// symbol's index in its `udata`, and gives the table's headers their contents. Returns the names.
[[nodiscard]] std::optional<string_index_table> build_symbol_table(object_file& file);

// The index that a relocation uses for a symbol. One that is not in the table is reported.
[[nodiscard]] std::optional<uint32_t> _oxl_elf_symbol_from_oxl_symbol(const object_file& file,
                                                                      symbol_record& symbol);

}  // namespace marlkit
