// Which of a file's symbols are listed, and in what order.
#pragma once

#include <cstdint>
#include <vector>

#include "objfile/core/object_file.h"
#include "objfile/elf/file_record.h"
#include "tools/yx/options.h"

namespace marlkit::yx {

struct sized_symbol {
  symbol_record* symbol;
  uint64_t size;  // Outside ELF it is only worked out for a sort by size.
};

std::vector<sized_symbol> select_symbols(const list_options& options, const object_file& file,
                                         symbol_span symbols);

// What an ELF file stores for the symbol; null for any other.
const elf_sym_record* stored_elf_symbol(const symbol_record& symbol);

}  // namespace marlkit::yx
