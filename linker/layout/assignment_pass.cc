#include "linker/layout/assignment_pass.h"

#include "linker/layout/sizing_pass.h"

namespace marlkit::vk {

namespace {

class assignment_pass {
 public:
  assignment_pass(const link_context& link, section_record& section, uint64_t dot)
      : link_(link), section_(section), dot_(dot) {}

  void walk(const script_statement_list& list) {
    for (const script_statement& statement : list)
      visit_statement(statement, *this);
  }

  void operator()(output_section_statement& statement) {
    if (!statement.section || statement.ignored)
      return;
    section_record& section = *statement.section;
    assignment_pass(link_, section, section.vma).walk(statement.children);
    dot_ = section.vma + (occupies_addresses(section, link_.info()) ? section.size : 0);
    if (statement.update_dot)
      link_.evaluator.fold_tree(*statement.update_dot, absolute_section(), dot_);
  }

  void operator()(assignment_statement& assignment) {
    link_.evaluator.fold_tree(*assignment.expression, section_, dot_);
  }

  // A number in a data statement is that number, not an offset in the section.
  void operator()(data_statement& data) {
    const exp_result result = link_.evaluator.fold_tree(*data.expression, absolute_section(), dot_);
    if (!result)
      link_.messages.fatal("%F%P: invalid data statement\n");
    data.value = result->address();
    dot_ += size_of(data.kind);
  }

  void operator()(reloc_statement& reloc) {
    const exp_result addend =
        link_.evaluator.fold_tree(*reloc.addend_expression, absolute_section(), dot_);
    if (!addend)
      link_.messages.fatal("%F%P: invalid reloc statement\n");
    reloc.addend_value = addend->value;
    dot_ += oxl_get_reloc_size(*reloc.kind);
  }

  void operator()(input_section_statement& input) {
    if (!input.section->has(EXCLUDE))
      dot_ += input.section->size;
  }

  void operator()(padding_statement& padding) { dot_ += padding.size; }
  void operator()(wild_statement& wild) { walk(wild.children); }
  void operator()(group_statement& group) { walk(group.children); }
  void operator()(constructors_statement&) { walk(link_.script.constructor_list); }
  void operator()(auto&) {}

 private:
  const link_context& link_;
  section_record& section_;
  uint64_t dot_;
};

}  // namespace

void lang_do_assignments(const link_context& link) {
  link.evaluator.start_iteration();
  assignment_pass(link, absolute_section(), 0).walk(link.script.statement_list);
}

}  // namespace marlkit::vk
