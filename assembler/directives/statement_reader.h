// Walks the input statement by statement, and hands each to whoever deals with its kind: labels,
// assignments, directives, macro calls and instructions.
#pragma once

#include <string>
#include <string_view>

#include "assembler/directives/core_directives.h"
#include "assembler/directives/directive_group.h"
#include "assembler/directives/directive_table.h"
#include "assembler/input/input_stack.h"
#include "assembler/input/instruction_assembler.h"

namespace marlkit::qs {

class statement_reader final : public directive_group, private input_observer {
 public:
  statement_reader(const directive_context& context, const directive_table& directives,
                   core_directives& core, instruction_assembler& instructions);

  // The empty name is standard input.
  void read_a_source_file(const std::string& name);

 private:
  void read_statement();
  void start_line();
  void respell_line();
  void list_statement();
  void read_named_statement();
  void run_directive(std::string_view name);
  void assemble_instruction(std::string_view name);
  bool read_numbered_label();
  void read_unscrubbed_comment();
  void skip_statement();
  std::string_view take_statement_from(const char* start);
  void align_after_odd_bytes();

  void file_ended() override;
  void expansion_ended(int macro_nest) override;

  const directive_table& directives_;
  core_directives& core_;
  instruction_assembler& instructions_;
};

}  // namespace marlkit::qs
