// Reading the symbol tables of an ELF file. Names and symbol records live in the file's arena.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "objfile/core/symbol.h"
#include "objfile/elf/records.h"

namespace marlkit {

// Reads `count` symbols of a table from index `first` on, with extended section indexes resolved.
[[nodiscard]] std::optional<std::vector<elf_sym_record>> oxl_elf_get_elf_syms(
    object_file& file, const elf_shdr_record& symtab, size_t count, size_t first);

// A symbol's name. A nameless section symbol takes the name of its section header, any other
// nameless symbol that of `section` when given. An unreadable name is "(null)".
std::string_view oxl_elf_sym_name(object_file& file, const elf_shdr_record& symtab,
                                  const elf_sym_record& symbol,
                                  const section_record* section = nullptr);

// The library's flags for a symbol's binding. Undefined and common symbols are not marked global.
symbol_flags elf_binding_flags(const elf_sym_record& symbol);

// Makes a fresh `elf_symbol_record` for every entry but the null one, so that ELF index i is
// element i - 1.
[[nodiscard]] std::optional<symbol_vector> oxl_elf32_slurp_symbol_table(object_file& file,
                                                                        symbol_table_kind table);

// The symbols last asked for by index, for callers that walk relocations.
class elf_symbol_cache {
 public:
  // The symbol at an index of the file's symbol table; null when it cannot be read. It stays valid
  // until the next call.
  const elf_sym_record* oxl_sym_from_r_symndx(object_file& file, uint32_t index);

 private:
  struct slot {
    std::optional<uint32_t> index;
    elf_sym_record symbol;
  };

  const object_file* file_ = nullptr;
  std::array<slot, 32> slots_{};
};

}  // namespace marlkit
