// Prints statements to the map file, with the addresses that the link gave them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "linker/diagnostics.h"
#include "linker/script/expression_evaluator.h"
#include "linker/script/link_script.h"
#include "objfile/link/link_info.h"

namespace marlkit::vk {

class statement_printer {
 public:
  statement_printer(link_script& script, exp_evaluator& evaluator,
                    const link_info_record& link_info, diagnostics& messages);

  void print_statement_list(const script_statement_list& list);
  void print_discarded_section(const section_record& section);

  // For use in a debugger: the first `count` statements, or all when it is negative, on the
  // standard error.
  void dprint_statement(const script_statement_list& list, int count);

  // Whether an input section went into the output file.
  bool is_placed(const section_record& section) const;

 private:
  void print_statement(const script_statement& statement);
  void print(output_section_statement& statement);
  void print(const assignment_statement& statement);
  void print(const input_file_statement& statement);
  void print(const address_statement& statement);
  void print(const wild_statement& statement);
  void print(const input_section_statement& statement);
  void print(const object_symbols_statement& statement);
  void print(const fill_statement& statement);
  void print(const data_statement& statement);
  void print(const reloc_statement& statement);
  void print(const target_statement& statement);
  void print(const output_statement& statement);
  void print(const padding_statement& statement);
  void print(const group_statement& statement);
  void print(const insert_statement& statement);
  void print(const constructors_statement& statement);

  // What the map shows of an entry, copied when the entries are read in table order, so that
  // printing in the order of the sections need not read the entries again.
  struct defined_symbol {
    const section_record* section;
    uint64_t value;
    std::string_view name;
  };

  void print_section_heading(output_section_statement& statement);
  void print_section_line(const section_record& section, uint64_t address, uint64_t size);
  void print_symbols(const section_record& section);
  std::span<defined_symbol> symbols_of(const section_record& section);
  void print_assigned_value(const exp_assignment& assignment);
  void print_value(const exp_result& result);
  exp_result fold(exp_node& tree);

  // Moves `dot_` past a piece of an output section and returns the piece's address.
  uint64_t pass_over(const section_record* section, uint64_t offset, uint64_t size);

  link_script& script_;
  exp_evaluator& evaluator_;
  const link_info_record& link_info_;
  diagnostics& messages_;

  // Grouped by section, each group in the order of the symbol table. The groups lie in the order
  // of the sections' addresses, which is mostly that in which they are printed: the search for a
  // group starts where the last one ended.
  std::vector<defined_symbol> symbols_;
  size_t next_group_ = 0;
  section_record* current_section_ = &absolute_section();  // Null in one that was never made.
  uint64_t dot_ = 0;
  std::string line_;  // Reused for the lines of which there are many.
};

}  // namespace marlkit::vk
