// Symbols that share an address with code or data without being its name.
#pragma once

#include "objfile/core/symbol.h"
#include "support/ascii.h"

namespace marlkit {

// A label by which a compiler signs its output.
inline bool is_compiler_marker(const symbol_record& symbol) {
  return contains(symbol.name, "gnu_compiled") || contains(symbol.name, "gcc2_compiled");
}

// Not every format flags the symbol that names an input of a link.
inline bool is_file_symbol(const symbol_record& symbol) {
  return symbol.has(SYMBOL_FILE) || symbol.name.ends_with(".o") || symbol.name.ends_with(".a");
}

}  // namespace marlkit
