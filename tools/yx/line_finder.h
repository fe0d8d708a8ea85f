// Finds where a file's symbols are defined or, for undefined ones, first used (-l).
#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "objfile/core/object_file.h"

namespace marlkit::yx {

// A failure to read the file's symbols or relocations is fatal.
class line_finder {
 public:
  // `symbols` are the file's symbol table as it was read, if the caller has them; they are
  // borrowed. Otherwise the finder reads the table itself.
  line_finder(object_file& file, std::optional<symbol_span> symbols);

  std::optional<source_line> find(symbol_record& symbol);

 private:
  struct symbol_use {
    const symbol_record* symbol;
    section_record* section;
    uint64_t offset;
  };

  std::optional<source_line> find_definition(symbol_record& symbol);
  std::optional<source_line> find_first_use(const symbol_record& symbol);
  void get_relocs();

  object_file& file_;
  symbol_vector own_symbols_;
  symbol_span symbols_;
  // The relocations against undefined symbols by name, in the file's order. Read on first need.
  std::optional<std::unordered_map<std::string_view, std::vector<symbol_use>>> uses_;
};

}  // namespace marlkit::yx
