// Reads the debugging information that a COFF file keeps in its symbol table.
// What was recorded before a failure stays in the model.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "objfile/core/coff.h"
#include "tools/debuginfo/context.h"

namespace marlkit::debuginfo {

// All that the reader needs to know of a symbol. The name must live as long as the model.
struct coff_debug_symbol {
  std::string_view name;
  uint64_t address = 0;
  uint64_t section_address = 0;
  coff_syment entry;
  std::optional<coff_auxent> aux;  // the first one
  std::span<const coff_line> lines;
};

[[nodiscard]] bool parse_coff(debug_context& context, std::span<const coff_debug_symbol> symbols,
                              const coff_type_layout& layout);

[[nodiscard]] bool parse_coff(debug_context& context, const object_file& file, symbol_span symbols);

}  // namespace marlkit::debuginfo
