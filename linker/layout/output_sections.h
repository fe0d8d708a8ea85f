// Makes the sections of the output file and attaches input sections to them.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "linker/script/link_context.h"

namespace marlkit::vk {

class output_sections {
 public:
  explicit output_sections(const link_context& link) : link_(link) {}

  // Makes the statement's section unless it exists, and those that its addresses refer to.
  section_record& init_os(output_section_statement& statement, section_flags flags = 0);

  // Makes the sections that the tree asks ADDR, LOADADDR or SIZEOF of.
  void exp_init_os(const exp_node& tree);

  // Gives an input section to the statement's section. False when it is discarded instead, or has
  // its place already.
  bool attach(section_record& input, output_section_statement& statement);

  // Attaches the section and lists it at the end of the statement.
  void add_section(section_record& input, output_section_statement& statement);
  void list_section(section_record& input, script_statement_list& list);

  // In the order of attachment. Relocatable output keeps no such lists.
  std::span<section_record* const> inputs_of(const section_record& output_section) const;

 private:
  using statement_stack = std::vector<output_section_statement*>;

  void create(output_section_statement& statement, section_flags flags);
  void push_referenced(const exp_node* tree, statement_stack& pending) const;
  void create_pending(statement_stack pending);
  bool is_discarded(const section_record& input, const output_section_statement& statement) const;
  void record_input(section_record& input, section_record& output);

  link_context link_;
  std::unordered_map<const section_record*, std::vector<section_record*>> inputs_;
};

}  // namespace marlkit::vk
