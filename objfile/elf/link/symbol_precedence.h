// The questions about a new ELF symbol that the format-neutral resolution rules cannot answer.
#pragma once

#include <optional>
#include <string_view>

#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/elf/records.h"
#include "objfile/link/symbol_resolution.h"

namespace marlkit {

struct symbol_precedence {
  link_hash_entry* entry = nullptr;  // of the name, with no link followed
  bool skip = false;                 // the symbol is to be ignored
  bool type_change_ok = false;
  bool size_change_ok = false;
};

// Neither undefined nor common.
bool is_definition(const incoming_symbol& symbol);

// Compares the symbol with what the link knows of its name. Fails, with a report, when one of
// the two is thread-local and the other is not.
[[nodiscard]] std::optional<symbol_precedence> _oxl_elf_merge_symbol(
    link_info_record& info, const incoming_symbol& symbol, const elf_sym_record& elf_symbol);

// Gives the entry the more constraining of its own and the symbol's visibility.
void elf_merge_st_other(elf_link_hash_entry& entry, const incoming_symbol& symbol,
                        const elf_sym_record& elf_symbol);

}  // namespace marlkit
