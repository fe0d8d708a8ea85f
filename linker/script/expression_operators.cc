// Folding of numbers and operators.

#include <algorithm>

#include "linker/script/expression_folding.h"

namespace marlkit::vk {

namespace {

constexpr unsigned shift_count_mask = 63;

void make_absolute(exp_value& operand) {
  operand = {operand.address(), &absolute_section()};
}

}  // namespace

exp_result exp_evaluator::folding::fold(exp_node& tree) {
  return std::visit([&](auto& content) { return fold(content, tree); }, tree.content);
}

diagnostics& exp_evaluator::folding::report_at(const exp_node& node) const {
  evaluator_.messages_.position = node.position;
  return evaluator_.messages_;
}

// Inside an output section a plain number is an offset from its start.
exp_result exp_evaluator::folding::fold(const exp_number& number, const exp_node&) {
  return exp_value{number.value, &section_, number.digits};
}

exp_result exp_evaluator::folding::fold(const exp_relative& place, const exp_node&) {
  if (phase() == exp_phase::first || !place.section->output_section)
    return std::nullopt;
  return exp_value{place.offset + place.section->output_offset, place.section->output_section};
}

exp_result exp_evaluator::folding::fold(const exp_unary& unary, const exp_node&) {
  const exp_result operand = fold(*unary.operand);
  if (!operand)
    return std::nullopt;

  const bool dot_is_known = phase() != exp_phase::first;
  switch (unary.op) {
    case unary_op::negate: return absolute(-operand->address());
    case unary_op::logical_not: return absolute(operand->address() == 0);
    case unary_op::complement: return absolute(~operand->address());
    case unary_op::absolute: return absolute(operand->address());
    case unary_op::align:
      if (dot_is_known)
        return at_address(round_up_to_multiple(dot(), operand->value));
      break;
    case unary_op::next:
      if (dot_is_known)
        return absolute(round_up_to_multiple(dot(), operand->value));
      break;
    case unary_op::data_segment_end:
      if (dot_is_known && outside_sections() &&
          evaluator_.data_segment.end_segment(operand->address(), phase()))
        return operand;
      break;
  }
  return std::nullopt;
}

exp_result exp_evaluator::folding::fold(const exp_binary& binary, const exp_node& node) {
  exp_result left = fold(*binary.left);
  if (binary.op == binary_op::segment_start)
    return left ? segment_start(binary, *left) : std::nullopt;

  // Even without a left value: the right side may name symbols that have to be looked for.
  exp_result right = fold(*binary.right);
  if (!left || !right)
    return std::nullopt;

  section_record* section = reconcile_sections(binary.op, *left, *right);
  const std::optional<uint64_t> value = calculate(binary.op, left->value, right->value, node);
  return value ? exp_result({*value, section}) : std::nullopt;
}

exp_result exp_evaluator::folding::fold(const exp_trinary& trinary, const exp_node&) {
  const exp_result condition = fold(*trinary.condition);
  if (!condition)
    return std::nullopt;
  return fold(condition->value != 0 ? *trinary.if_true : *trinary.if_false);
}

exp_result exp_evaluator::folding::fold(const exp_assertion& assertion, const exp_node&) {
  const exp_result condition = fold(*assertion.condition);
  if (evaluator_.report_assertions && (!condition || condition->value == 0))
    evaluator_.messages_.einfo("%X%P: %s\n", assertion.message);
  return condition;
}

exp_result exp_evaluator::folding::segment_start(const exp_binary& call,
                                                 const exp_value& fallback) {
  vk::segment_start* segment = evaluator_.options_.find_segment(call.right->as<exp_name>()->name);
  if (!segment)
    return fallback;
  segment->used = true;
  return in_section(segment->address);
}

// Brings both operands to a common base, and returns the section that the result is relative to.
section_record* exp_evaluator::folding::reconcile_sections(binary_op op, exp_value& left,
                                                           exp_value& right) const {
  if (!outside_sections()) {
    if (op == binary_op::add && left.section->is_absolute())
      return right.section;
    const bool is_displacement = op == binary_op::add || op == binary_op::subtract;
    if ((is_displacement && right.section->is_absolute()) || left.section == right.section)
      return left.section;
  }
  make_absolute(left);
  make_absolute(right);
  return &absolute_section();
}

std::optional<uint64_t> exp_evaluator::folding::calculate(binary_op op, uint64_t left,
                                                          uint64_t right, const exp_node& node) {
  data_segment_state& segment = evaluator_.data_segment;
  switch (op) {
    case binary_op::add: return left + right;
    case binary_op::subtract: return left - right;
    case binary_op::multiply: return left * right;
    case binary_op::divide:
    case binary_op::remainder: return divide(op, left, right, node);
    case binary_op::bit_and: return left & right;
    case binary_op::bit_or: return left | right;
    case binary_op::bit_xor: return left ^ right;
    case binary_op::shift_left: return left << (right & shift_count_mask);
    case binary_op::shift_right: return left >> (right & shift_count_mask);
    case binary_op::less: return left < right;
    case binary_op::less_equal: return left <= right;
    case binary_op::greater: return left > right;
    case binary_op::greater_equal: return left >= right;
    case binary_op::equal: return left == right;
    case binary_op::not_equal: return left != right;
    case binary_op::logical_and: return left != 0 && right != 0;
    case binary_op::logical_or: return left != 0 || right != 0;
    case binary_op::align: return round_up_to_multiple(left, right);
    case binary_op::max: return std::max(left, right);
    case binary_op::min: return std::min(left, right);
    case binary_op::data_segment_align:
      segment.marker = relro_marker::start;
      if (phase() == exp_phase::first || !outside_sections())
        return std::nullopt;
      return segment.align(dot(), left, right, phase());
    case binary_op::data_segment_relro_end:
      segment.marker = relro_marker::end;
      if (phase() == exp_phase::first)
        return std::nullopt;
      return segment.end_relro(left, right, phase());
    case binary_op::segment_start: break;
  }
  evaluator_.messages_.info_assert();
}

// Division is signed.
std::optional<uint64_t> exp_evaluator::folding::divide(binary_op op, uint64_t left, uint64_t right,
                                                       const exp_node& node) {
  const bool wants_quotient = op == binary_op::divide;
  const auto dividend = static_cast<int64_t>(left);
  const auto divisor = static_cast<int64_t>(right);
  if (divisor == 0) {
    if (phase() == exp_phase::mark)
      return 0;
    if (evaluator_.tolerant)
      return std::nullopt;
    report_at(node).fatal(wants_quotient ? "%F%S / by zero\n" : "%F%S %% by zero\n");
  }
  // The most negative number has no opposite, and dividing it by -1 traps.
  if (divisor == -1)
    return wants_quotient ? -left : 0;
  return static_cast<uint64_t>(wants_quotient ? dividend / divisor : dividend % divisor);
}

}  // namespace marlkit::vk
