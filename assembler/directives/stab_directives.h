// STABS debugging entries: those that the source spells out, and those that the assembler makes
// itself for files, lines and .func blocks when STABS debugging was asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "assembler/debug/stab_sections.h"
#include "assembler/directives/data_emitter.h"
#include "assembler/directives/directive_group.h"

namespace marlkit::qs {

class stab_directives : public directive_group {
 public:
  stab_directives(const directive_context& context, data_emitter& emitter)
      : directive_group(context), emitter_(emitter) {}

  pseudo_op_rows rows();

  bool generates_stabs() const { return chosen.debug_type == debug_format::stabs; }
  // At the start of each source file, and before each instruction.
  void stabs_generate_asm_file();
  void stabs_generate_asm_lineno();

 private:
  // The values are the letters that end the directives' names.
  enum class stab_kind : char { with_string = 's', with_number = 'n', at_dot = 'd' };

  void s_xstab();
  void s_stab_generic(stab_kind kind, std::string_view section_name);
  std::optional<stab_fields> read_numbers(stab_kind kind);
  bool expect_comma(stab_kind kind);
  void check_description(stab_kind kind, int64_t description);
  void begin_entry(std::string_view section_name, const stab_fields& fields);

  void s_func();
  void s_endfunc();
  void generate(const stab_fields& fields, const std::string& value);
  void generate_asm_file(int64_t type, std::string_view name);
  void stabs_generate_asm_func(std::string_view name);
  void stabs_generate_asm_endfunc();

  data_emitter& emitter_;

  std::optional<std::string> function_label_;  // inside a .func block
  bool void_type_emitted_ = false;
  std::optional<std::string> last_file_;
  std::optional<source_place> last_line_;
  unsigned file_labels_ = 0;
  unsigned line_labels_ = 0;
  unsigned end_labels_ = 0;
};

}  // namespace marlkit::qs
