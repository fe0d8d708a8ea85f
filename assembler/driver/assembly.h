// One run of the assembler, from the parsed command line to the exit status. It owns every module,
// and must live until the process exits: the exit handlers complete its work.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "assembler/config/elf/elf_section_directives.h"
#include "assembler/config/elf/elf_symbol_directives.h"
#include "assembler/config/elf/section_switcher.h"
#include "assembler/config/rx/rx_assembler.h"
#include "assembler/config/rx/rx_target.h"
#include "assembler/config/rx/vendor_directives.h"
#include "assembler/debug/dwarf_line_table.h"
#include "assembler/debug/eh_frame_optimizer.h"
#include "assembler/dependencies.h"
#include "assembler/directives/core_directives.h"
#include "assembler/directives/statement_reader.h"
#include "assembler/driver/output_file.h"

namespace marlkit::qs {

class assembly {
 public:
  assembly(options& chosen, source_tracker& tracker, diagnostics& diag);

  // `arguments` is the whole command line, for the listing. Returns the exit status.
  [[nodiscard]] int run(std::span<const std::string> arguments);

  void dump_statistics(std::string_view program_name, int64_t start_time);

 private:
  void define_command_line_symbols();
  void create_standard_sections();
  section_record& create_standard_section(std::string_view name, section_flags flags);
  void elf_begin();
  void enter_directives();
  void finish_sections();
  void create_attributes_section();
  void write_object();

  options& options_;
  diagnostics& diag_;
  dependency_list dependencies_;
  line_cursor cursor_;
  input_stack input_;
  output_file output_file_;
  object_file& output_;

  current_location here_;
  symbol_table symbols_;
  section_table sections_;
  fixup_table fixups_;
  expression_parser parser_;
  rx_target target_;
  eh_frame_optimizer call_frames_;
  dwarf_line_table lines_;
  listing_record listing_;

  statement_state statement_;
  directive_context context_;
  directive_table directives_;
  core_directives core_;
  section_switcher switcher_;
  elf_section_directives elf_sections_;
  elf_symbol_directives elf_symbols_;
  vendor_directives vendor_;
  rx_assembler instructions_;
  statement_reader reader_;
};

}  // namespace marlkit::qs
