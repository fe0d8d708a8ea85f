// Folding of the nodes that read or define something by name.

#include "linker/script/expression_folding.h"
#include "linker/script/script_symbols.h"
#include "objfile/core/object_file.h"

namespace marlkit::vk {

exp_result exp_evaluator::folding::fold(const exp_name& name, const exp_node& node) {
  if (name.op == name_op::origin || name.op == name_op::length)
    return region_property(name, node);
  if (phase() == exp_phase::first) {
    if (name.op == name_op::defined)
      evaluator_.definedness_.try_emplace(name.name);
    return std::nullopt;
  }

  switch (name.op) {
    case name_op::symbol:
      return name.name == location_counter ? at_address(dot()) : symbol_value(name.name, node);
    case name_op::defined: return in_section(is_defined_so_far(name.name));
    case name_op::sizeof_headers: return size_of_headers();
    case name_op::constant: return constant(name.name, node);
    default: return section_property(name, node);
  }
}

exp_result exp_evaluator::folding::symbol_value(std::string_view name, const exp_node& node) {
  link_hash_entry& entry =
      oxl_wrapped_link_hash_lookup_or_create(*info_.output_file, info_, name).followed();
  if (entry.is_defined()) {
    const section_record& home = *entry.def_section;
    if (home.output_section)
      return exp_value{entry.def_value + home.output_offset, home.output_section};
    if (phase() != exp_phase::mark && !evaluator_.tolerant)
      report_at(node).einfo("%X%S: unresolvable symbol `%s' referenced in expression\n", name);
    return std::nullopt;
  }

  if (evaluator_.tolerant)
    return std::nullopt;
  if (phase() == exp_phase::final || assigning_to_dot_)
    report_at(node).fatal("%F%S: undefined symbol `%s' referenced in expression\n", name);
  insert_undefined(*info_.link_hash, entry.name);
  return std::nullopt;
}

// A symbol that the script defines counts only after its assignment in the present walk.
bool exp_evaluator::folding::is_defined_so_far(std::string_view name) const {
  const link_hash_entry* entry = info_.link_hash->lookup_followed(name);
  if (!entry || !(entry->is_defined() || entry->state == link_hash_common))
    return false;
  const definition_iteration assigned = evaluator_.definedness_[name];
  return !assigned || *assigned == evaluator_.statement_iteration_;
}

exp_result exp_evaluator::folding::section_property(const exp_name& query, const exp_node& node) {
  const output_section_statement* statement = evaluator_.script_.find_output_section(query.name);
  if (!statement) {
    if (phase() == exp_phase::final && !evaluator_.tolerant)
      report_at(node).fatal("%F%S: undefined section `%s' referenced in expression\n", query.name);
    const bool counts_as_zero = query.op == name_op::size_of || query.op == name_op::align_of;
    return counts_as_zero ? exp_result(absolute(0)) : std::nullopt;
  }

  if (!(query.op == name_op::loadaddr ? statement->processed_lma : statement->processed_vma))
    return std::nullopt;
  section_record& section = *statement->section;
  switch (query.op) {
    case name_op::addr: return exp_value{0, &section};
    case name_op::loadaddr: return absolute(section.lma);
    case name_op::size_of: return absolute(section.size);
    default: return absolute(low_bits(section.alignment_power) + 1);
  }
}

exp_result exp_evaluator::folding::region_property(const exp_name& query, const exp_node& node) {
  const memory_region* region = evaluator_.script_.regions.find(query.name);
  if (!region) {
    report_at(node).fatal("%F%S: undefined MEMORY region `%s' referenced in expression\n",
                          query.name);
  }
  return absolute(query.op == name_op::origin ? region->origin : region->length);
}

exp_result exp_evaluator::folding::constant(std::string_view name, const exp_node& node) {
  const vk_config& config = evaluator_.options_.config;
  if (name == "MAXPAGESIZE")
    return absolute(config.max_page_size);
  if (name == "COMMONPAGESIZE")
    return absolute(config.common_page_size);
  if (evaluator_.tolerant)
    return std::nullopt;
  report_at(node).fatal("%F%S: unknown constant `%s' referenced in expression\n", name);
}

// Asking the target fixes the size of the program headers, which the mark phase is too early for.
exp_result exp_evaluator::folding::size_of_headers() const {
  if (phase() == exp_phase::mark)
    return absolute(0);
  object_file& output = *info_.output_file;
  return absolute(output.target->sizeof_headers(output, info_));
}

exp_result exp_evaluator::folding::fold(exp_assignment& assignment, const exp_node& node) {
  return assignment.sets_dot() ? assign_dot(assignment, node) : assign_symbol(assignment);
}

exp_result exp_evaluator::folding::assign_dot(const exp_assignment& assignment,
                                              const exp_node& node) {
  if (assignment.form != assignment_form::plain)
    report_at(node).fatal("%F%S can not PROVIDE assignment to location counter\n");

  // Once sections are sized, padding statements stand in for the moves inside them.
  if (phase() == exp_phase::first || (phase() == exp_phase::final && !outside_sections()))
    return std::nullopt;

  assigning_to_dot_ = true;
  const exp_result result = fold(*assignment.source);
  assigning_to_dot_ = false;
  if (!result) {
    if (phase() != exp_phase::mark)
      report_at(node).fatal("%F%S invalid assignment to location counter\n");
    return std::nullopt;
  }
  if (!dot_)
    report_at(node).fatal("%F%S assignment to location counter invalid outside of SECTION\n");

  // An absolute value, like a plain number, is an offset in the section being laid out.
  const uint64_t target =
      result->section->is_absolute() ? result->value + section_.vma : result->address();
  if (target < *dot_ && !outside_sections()) {
    report_at(node).fatal("%F%S cannot move location counter backwards (from %V to %V)\n", *dot_,
                          target);
  }
  *dot_ = target;
  return result;
}

exp_result exp_evaluator::folding::assign_symbol(exp_assignment& assignment) {
  link_hash_table& symbols = *info_.link_hash;
  if (!defines_symbol(assignment, symbols))
    return std::nullopt;

  const exp_result result = fold(*assignment.source);
  if (!result)
    return std::nullopt;

  link_hash_entry& entry = symbols.lookup_or_create(assignment.destination).followed();
  update_definedness(assignment.destination, entry);
  entry.define(*result->section, result->value);
  if (assignment.form == assignment_form::provide)
    assignment.form = assignment_form::provided;
  copy_symbol_type(entry, *assignment.source);
  return result;
}

// A symbol that came from an object stays defined for the whole script, even before the script
// gives it another value.
void exp_evaluator::folding::update_definedness(std::string_view name,
                                                const link_hash_entry& entry) {
  const auto tracked = evaluator_.definedness_.find(name);
  if (tracked != evaluator_.definedness_.end() && (tracked->second || awaits_definition(entry)))
    tracked->second = evaluator_.statement_iteration_;
}

// After `alias = function;` the alias is a function too.
void exp_evaluator::folding::copy_symbol_type(link_hash_entry& destination,
                                              const exp_node& source) const {
  const auto* name = source.as<exp_name>();
  if (!name)
    return;
  if (const link_hash_entry* model = info_.link_hash->lookup_followed(name->name))
    info_.output_file->target->copy_link_hash_symbol_type(destination, *model);
}

}  // namespace marlkit::vk
