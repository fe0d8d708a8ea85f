// One fold of one tree, in one section. Only the `exp_evaluator` uses it.
#pragma once

#include <cstdint>

#include "linker/script/expression_evaluator.h"
#include "objfile/core/section.h"

namespace marlkit::vk {

class exp_evaluator::folding {
 public:
  // `dot` is null where there is no location counter; "." then reads as 0.
  folding(exp_evaluator& evaluator, section_record& section, uint64_t* dot)
      : evaluator_(evaluator), info_(evaluator.options_.link_info), section_(section), dot_(dot) {}

  exp_result fold(exp_node& tree);

 private:
  exp_result fold(const exp_number& number, const exp_node& node);
  exp_result fold(const exp_relative& place, const exp_node& node);
  exp_result fold(const exp_name& name, const exp_node& node);
  exp_result fold(const exp_unary& unary, const exp_node& node);
  exp_result fold(const exp_binary& binary, const exp_node& node);
  exp_result fold(const exp_trinary& trinary, const exp_node& node);
  exp_result fold(exp_assignment& assignment, const exp_node& node);
  exp_result fold(const exp_assertion& assertion, const exp_node& node);

  exp_result segment_start(const exp_binary& call, const exp_value& fallback);
  section_record* reconcile_sections(binary_op op, exp_value& left, exp_value& right) const;
  std::optional<uint64_t> calculate(binary_op op, uint64_t left, uint64_t right,
                                    const exp_node& node);
  std::optional<uint64_t> divide(binary_op op, uint64_t left, uint64_t right, const exp_node& node);

  exp_result symbol_value(std::string_view name, const exp_node& node);
  bool is_defined_so_far(std::string_view name) const;
  exp_result section_property(const exp_name& query, const exp_node& node);
  exp_result region_property(const exp_name& query, const exp_node& node);
  exp_result constant(std::string_view name, const exp_node& node);
  exp_result size_of_headers() const;

  exp_result assign_dot(const exp_assignment& assignment, const exp_node& node);
  exp_result assign_symbol(exp_assignment& assignment);
  void update_definedness(std::string_view name, const link_hash_entry& entry);
  void copy_symbol_type(link_hash_entry& destination, const exp_node& source) const;

  static exp_value absolute(uint64_t value) { return {value, &absolute_section()}; }
  exp_value in_section(uint64_t offset) const { return {offset, &section_}; }
  exp_value at_address(uint64_t address) const { return in_section(address - section_.vma); }

  exp_phase phase() const { return evaluator_.phase; }
  bool outside_sections() const { return section_.is_absolute(); }
  uint64_t dot() const { return dot_ ? *dot_ : 0; }

  // The diagnostics, with %S set to the node's place in its script.
  diagnostics& report_at(const exp_node& node) const;

  exp_evaluator& evaluator_;
  link_info_record& info_;
  section_record& section_;
  uint64_t* dot_;
  bool assigning_to_dot_ = false;
};

}  // namespace marlkit::vk
