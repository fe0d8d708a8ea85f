// The symbols of the input file that the final link is working on, as its relocations see them.
#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "objfile/elf/link/complex_expression.h"
#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/elf/link/output_symbol_table.h"

namespace marlkit {

class input_symbols final : public complex_name_resolver {
 public:
  // Without `output` no symbol is written.
  input_symbols(object_file& file, link_info_record& info, output_symbol_table* output)
      : file_(file), info_(info), output_(output) {}

  // Reads the local symbols, and writes those that the output is to have.
  [[nodiscard]] bool read();

  bool is_global(size_t index) const {
    return index >= locals.size() || (has_mixed_table_ && locals[index].binding() != STB_LOCAL);
  }
  // Null when the link has not seen the symbol.
  elf_link_hash_entry* entry_of(size_t index) const;
  std::string_view name_of(size_t index) const;

  // The output index of a local symbol, which is written now if it has not been.
  [[nodiscard]] std::optional<uint32_t> output_index_of(size_t index);
  bool is_written(size_t index) const { return output_indexes_[index] != 0; }

  std::optional<uint64_t> resolve_symbol(std::string_view name) override;
  std::optional<uint64_t> resolve_section(std::string_view name) override;

  // Symbols of merged sections have been moved to where their entities went.
  std::vector<elf_sym_record> locals;
  std::vector<section_record*> local_sections;  // null where there is none

 private:
  bool find_section(size_t index);
  bool write_if_wanted(size_t index);
  bool write(size_t index, std::string_view name);

  object_file& file_;
  link_info_record& info_;
  output_symbol_table* output_;
  bool has_mixed_table_ = false;
  std::vector<uint32_t> output_indexes_;
  std::unordered_map<std::string_view, size_t> locals_by_name_;  // made on first use
};

}  // namespace marlkit
