// Feeds a STABS reader from a pair of sections or from a symbol table. Long strings, which come in
// pieces ending in a backslash, are joined. When the reader fails, the last entries are listed.
#pragma once

#include <span>
#include <string_view>

#include "objfile/core/stab_entry.h"
#include "support/bytes.h"
#include "tools/debuginfo/stabs/reader.h"

namespace marlkit::debuginfo {

struct stab_sections {
  std::string_view file_name;     // for messages
  std::string_view section_name;  // of the entries, for messages
  std::span<const stab_entry> entries;
  byte_span strings;  // which must last as long as the model
};

[[nodiscard]] bool read_section_stabs(stab_reader& reader, const stab_sections& sections);

struct stab_symbol {
  bool is_stab;  // any symbol can continue a string, but only these are entries
  stab_record record;
};

[[nodiscard]] bool read_symbol_stabs(stab_reader& reader, std::span<const stab_symbol> symbols);

}  // namespace marlkit::debuginfo
