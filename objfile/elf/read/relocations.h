// Reading the relocations of an ELF file, and the symbols that are derived from them.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "objfile/core/relocation.h"

namespace marlkit {

struct object_file;
struct section_record;
struct symbol_record;

// The relocations that apply to a section. `symbols` is the file's symbol table as it was read.
[[nodiscard]] std::optional<reloc_vector> _oxl_elf_canonicalize_reloc(object_file& file,
                                                                      const section_record& section,
                                                                      symbol_span symbols);

// The relocations of all sections that refer to the dynamic symbol table, with absolute addresses.
[[nodiscard]] std::optional<reloc_vector> _oxl_elf_canonicalize_dynamic_reloc(
    object_file& file, symbol_span dynamic_symbols);

// A "name@plt" symbol for each PLT entry, where the back end can locate them.
[[nodiscard]] std::optional<symbol_vector> _oxl_elf_get_synthetic_symtab(
    object_file& file, symbol_span dynamic_symbols);

}  // namespace marlkit
