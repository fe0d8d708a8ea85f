// What ELF adds to the write-out: sizes and versions of symbols, section groups, the headers of
// stab sections and the flags of the file header.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "assembler/diagnostics.h"
#include "assembler/expr/symbol_table.h"
#include "assembler/layout/hooks.h"
#include "assembler/layout/section_table.h"
#include "assembler/options.h"
#include "objfile/core/object_file.h"

namespace marlkit::qs {

class elf_finisher final : public object_format_hooks {
 public:
  // `grouped` are the sections that belong to groups, in the order of the file.
  elf_finisher(object_file& output, section_table& sections, symbol_table& symbols,
               std::span<section_record* const> grouped, const options& settings, diagnostics& diag)
      : output_(output),
        sections_(sections),
        symbols_(symbols),
        grouped_(grouped),
        options_(settings),
        diag_(diag) {}

  void frob_file_before_adjust() override;
  symbol_fate frob_symbol(asm_symbol& symbol) override;
  void frob_file() override;

 private:
  struct section_group {
    std::string_view name;
    std::vector<section_record*> members;
  };

  void settle_size(asm_symbol& symbol, const expression& size);
  symbol_fate apply_version(asm_symbol& symbol, std::string_view versioned_name);
  void add_versioned_twin(asm_symbol& symbol, std::string_view versioned_name);
  std::string_view without_at_signs(std::string_view versioned_name, size_t count);
  std::vector<section_group> collect_groups() const;
  void make_group_section(section_group& group);

  object_file& output_;
  section_table& sections_;
  symbol_table& symbols_;
  std::span<section_record* const> grouped_;
  const options& options_;
  diagnostics& diag_;
};

}  // namespace marlkit::qs
