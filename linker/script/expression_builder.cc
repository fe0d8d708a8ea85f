#include "linker/script/expression_builder.h"

#include <algorithm>

#include "support/catalogue.h"

namespace marlkit::vk {

namespace {

// A chain such as a + b + c + ... deepens a tree without nesting in the text.
constexpr unsigned max_tree_depth = 5000;

}  // namespace

exp_node* exp_builder::bigintop(uint64_t value, std::string_view digits) {
  return make(exp_number{value, digits.empty() ? digits : storage_.copy(digits)},
              messages_.position);
}

exp_node* exp_builder::relop(section_record& section, uint64_t offset) {
  return make(exp_relative{&section, offset}, messages_.position);
}

exp_node* exp_builder::nameop(name_op op, std::string_view name) {
  return folded(make(exp_name{op, storage_.copy(name)}, messages_.position));
}

exp_node* exp_builder::unop(unary_op op, exp_node* operand) {
  return folded(make(exp_unary{op, operand}, operand->position));
}

exp_node* exp_builder::binop(binary_op op, exp_node* left, exp_node* right) {
  return folded(make(exp_binary{op, left, right}, left->position));
}

exp_node* exp_builder::trinop(exp_node* condition, exp_node* if_true, exp_node* if_false) {
  return folded(make(exp_trinary{condition, if_true, if_false}, if_true->position));
}

exp_node* exp_builder::assop(std::string_view destination, exp_node* source) {
  return make(exp_assignment{assignment_form::plain, storage_.copy(destination), source},
              source->position);
}

exp_node* exp_builder::provide(std::string_view destination, exp_node* source,
                               provide_visibility visibility) {
  return make(
      exp_assignment{assignment_form::provide, storage_.copy(destination), source, visibility},
      source->position);
}

exp_node* exp_builder::assertion(exp_node* condition, std::string_view message) {
  return make(exp_assertion{condition, storage_.copy(message)}, condition->position);
}

exp_node* exp_builder::make(const exp_node::content_type& content, script_position position) {
  exp_node* node = storage_.make<exp_node>(exp_node{content, position});
  node->for_each_operand(
      [node](const exp_node& operand) { node->depth = std::max(node->depth, operand.depth + 1); });
  if (node->depth > max_tree_depth)
    messages_.fatal("%P%F:%S: %s\n", tr("memory exhausted"));
  return node;
}

// Only the number survives: its section and its digits are forgotten.
exp_node* exp_builder::folded(exp_node* tree) {
  const exp_result constant = evaluator_.fold_tree_no_dot(*tree);
  return constant ? intop(constant->value) : tree;
}

}  // namespace marlkit::vk
