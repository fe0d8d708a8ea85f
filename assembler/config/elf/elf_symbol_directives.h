// The ELF directives that describe symbols, and the rest that choose no section.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "assembler/debug/dwarf_line_table.h"
#include "assembler/directives/core_directives.h"
#include "assembler/directives/directive_group.h"

namespace marlkit::qs {

// Offers its handlers only through rows(), whose entries capture `this`, so the object must
// outlive the table that holds them. It owns neither core_, which does the common and data work
// shared with other formats, nor lines_, which takes .loc and the numbered .file, so both must
// outlive it too. obj_elf_common gives back its symbol so that .tls_common can add to it.
class elf_symbol_directives : public directive_group {
 public:
  elf_symbol_directives(const directive_context& context, core_directives& core,
                        dwarf_line_table& lines)
      : directive_group(context), core_(core), lines_(lines) {}

  pseudo_op_rows rows();

 private:
  void obj_elf_local();
  void obj_elf_weak();
  void obj_elf_visibility(uint8_t visibility);
  asm_symbol* obj_elf_common();
  void obj_elf_mri_common();
  void obj_elf_lcomm();
  void obj_elf_tls_common();
  void obj_elf_type();
  void obj_elf_size();
  void obj_elf_symver();
  void obj_elf_vtable_inherit();
  void obj_elf_vtable_entry();
  void obj_elf_line();
  void obj_elf_file();

  bool elf_common_parse(asm_symbol& symbol, uint64_t size);
  bool read_common_segment();
  std::string_view read_type_word();
  asm_symbol& turn_into_common(asm_symbol& symbol);
  void add_flags(asm_symbol& symbol, symbol_flags flags);

  core_directives& core_;
  dwarf_line_table& lines_;
};

}  // namespace marlkit::qs
