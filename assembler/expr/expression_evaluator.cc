// Works out what an expression is already known to be, without changing any symbol.
#include <optional>
#include <unordered_map>
#include <vector>

#include "assembler/expr/arithmetic.h"
#include "assembler/expr/symbol_table.h"

namespace marlkit::qs {
namespace {

// A value as it stands now: `offset` from the symbol `base`, or `value` from `fragment`.
struct snapshot {
  // A place is described twice: by base and offset, which resolve_expression writes back, and by
  // section, fragment and value, which comparisons use. A leaf symbol is its own base; a computed
  // number has none.
  asm_symbol* base = nullptr;
  int64_t offset = 0;
  int64_t value = 0;
  const section_record* section = &absolute_section();
  const frag* fragment = nullptr;

  bool is_absolute() const { return section == &absolute_section(); }
  bool is(int64_t number) const { return is_absolute() && value == number; }
  // Undefined and common symbols have no place in common with any other.
  bool is_unplaced() const { return base && base->force_reloc(); }

  // Both descriptions move together, or the offset written back would no longer agree with the
  // value that was compared.
  snapshot plus(int64_t number) const {
    return {base, wrapping_add(offset, number), wrapping_add(value, number), section, fragment};
  }
};

// None when it cannot be known yet.
using known = std::optional<snapshot>;

snapshot absolute(int64_t number) {
  return {.value = number};
}

class evaluator {
 public:
  explicit evaluator(const symbol_table& symbols) : symbols_(symbols) {}

  // Walks the operands with an explicit stack, so deep nesting does not use up the call stack. The
  // expression itself is not a symbol, so it is combined last, from the finished snapshots.
  known evaluate(const expression& value) {
    push_operands(value);
    while (!pending_.empty())
      step(*pending_.back());
    return combine(value);
  }

 private:
  static bool is_leaf(const asm_symbol& symbol) {
    return symbol.is_constant() || symbol.value.op == EXPR_REGISTER;
  }

  // A symbol that is being evaluated is part of a loop; it is left out, and so stays unknown.
  void push_operands(const expression& value) {
    // Both operands may be one symbol, as in x - x. It is then stacked twice, and step drops the
    // second copy because a snapshot exists by then.
    for (asm_symbol* operand : {value.add_symbol, value.op_symbol}) {
      if (operand && !is_leaf(*operand) && !operand->resolving)
        pending_.push_back(operand);
    }
  }

  // Each symbol comes up twice: to push its operands, and when they are done.
  void step(asm_symbol& symbol) {
    // For a loop such as a = b, b = a, starting at a: b finds a still resolving and does not push
    // it, so b finishes without a snapshot of a and is unknown, and then so is a.
    if (!symbol.resolving && !snapshots_.contains(&symbol)) {
      symbol.resolving = true;
      push_operands(symbol.value);
      return;
    }
    pending_.pop_back();
    if (symbol.resolving) {
      symbol.resolving = false;
      const known result = combine(symbol.value);
      // An unknown result is stored too, or a second stacked copy would start the evaluation
      // again.
      snapshots_[&symbol] = result;
    }
  }

  known snapshot_symbol(asm_symbol& symbol) const {
    if (!is_leaf(symbol)) {
      const auto found = snapshots_.find(&symbol);
      return found == snapshots_.end() ? std::nullopt : found->second;
    }
    const section_record* section = symbol.section;
    // A leaf in the expression section gets its real section here. Otherwise a nameless constant
    // would not count as absolute, and 2 * 3 held in two such nodes would stay unknown.
    if (section == &symbols_.expr_section)
      section = symbol.is_constant() ? &absolute_section() : &symbols_.reg_section;
    return snapshot{&symbol, 0, symbol.value.add_number, section, symbol.fragment};
  }

  // operate leaves `add_number` out, so it is added here, once. If a node holds label + 4, then
  // node + 8 gives the base label and the offset 12.
  known combine(const expression& value) const {
    const known result = operate(value);
    return result ? known(result->plus(value.add_number)) : std::nullopt;
  }

  known operate(const expression& value) const {
    if (value.is_symbol())
      return snapshot_symbol(*value.add_symbol);
    // Only an absolute operand can be negated or inverted. A kind that fits no branch, such as a
    // big value or an index, stays unknown.
    if (is_unary(value.op)) {
      const known operand = snapshot_symbol(*value.add_symbol);
      if (operand && operand->is_absolute())
        return absolute(apply_unary(value.op, operand->value));
    } else if (is_binary(value.op)) {
      const known left = snapshot_symbol(*value.add_symbol);
      const known right = snapshot_symbol(*value.op_symbol);
      if (left && right)
        return binary(value.op, *left, *right);
    }
    return std::nullopt;
  }

  // Sums and differences with an absolute side come first because they keep the base of the other
  // side: label + 8 minus 3 is still label, at offset 5. The later rules cover operands that have
  // no such simple shift.
  known binary(expr_op op, const snapshot& left, const snapshot& right) const {
    if (op == EXPR_ADD && right.is_absolute())
      return left.plus(right.value);
    if (op == EXPR_ADD && left.is_absolute())
      return right.plus(left.value);
    if (op == EXPR_SUBTRACT && right.is_absolute())
      return left.plus(wrapping_negate(right.value));
    if (left.is_absolute() && right.is_absolute())
      return compute(op, left.value, right.value);

    const std::optional<int64_t> comparable = in_terms_of(left, right);
    if (comparable && (op == EXPR_SUBTRACT || is_ordering(op) || is_equality(op)))
      return compute(op, left.value, *comparable);
    // Values that cannot be put on one scale count as different, so a test for equality has an
    // answer whenever both operands are known.
    if (is_equality(op))
      return absolute(truth_value(op == EXPR_NE));
    if (left.is(0) || right.is(0))
      return with_zero(op, left, right);
    if (op == EXPR_MULTIPLY && left.is(1))
      return right;
    if ((op == EXPR_MULTIPLY || op == EXPR_DIVIDE) && right.is(1))
      return left;
    // The same register or unplaced symbol on both sides: its value is not known, but x & x is x
    // and x ^ x is 0 whatever it is.
    const bool is_twin = comparable == left.value && (left.is_unplaced() || is_register(left));
    return is_twin ? with_itself(op, left) : std::nullopt;
  }

  bool is_register(const snapshot& value) const { return value.section == &symbols_.reg_section; }

  // The right value, counted from where the left one is, if that is known.
  std::optional<int64_t> in_terms_of(const snapshot& left, const snapshot& right) const {
    // Two undefined symbols can share a section without having a known distance, so their bases
    // must match. Registers compare only when they are the same one.
    if (left.section != right.section || (left.is_unplaced() && left.base != right.base) ||
        (is_register(left) && left.value != right.value))
      return std::nullopt;
    // Once symbols are final, their values are used as they stand. Until then the two fragments
    // must be a fixed distance apart.
    if (symbols_.finalize_syms)
      return right.value;
    const std::optional<int64_t> distance = frag_offset_fixed_p(*left.fragment, *right.fragment);
    return distance ? std::optional(wrapping_add(right.value, *distance)) : std::nullopt;
  }

  static known compute(expr_op op, int64_t left, int64_t right) {
    if ((op == EXPR_DIVIDE || op == EXPR_MODULUS) && right == 0)
      return std::nullopt;
    return absolute(apply_binary(op, left, right, right_shift::logical));
  }

  static known with_zero(expr_op op, const snapshot& left, const snapshot& right) {
    switch (op) {
      case EXPR_BIT_IOR:
      case EXPR_BIT_XOR: return left.is(0) ? right : left;
      // One answer serves both cases: a shift by 0 leaves the left value alone, and a left value
      // of 0 stays 0 however far it is shifted.
      case EXPR_LSHIFT:
      case EXPR_RSHIFT: return left;
      case EXPR_MULTIPLY:
      case EXPR_BIT_OR_NOT:
      case EXPR_BIT_AND: return compute(op, left.value, right.value);
      default: return std::nullopt;
    }
  }

  static known with_itself(expr_op op, const snapshot& operand) {
    switch (op) {
      case EXPR_BIT_AND:
      case EXPR_BIT_IOR: return operand;
      case EXPR_BIT_OR_NOT:
      case EXPR_BIT_XOR: return compute(op, operand.value, operand.value);
      default: return std::nullopt;
    }
  }

  const symbol_table& symbols_;
  std::vector<asm_symbol*> pending_;
  std::unordered_map<const asm_symbol*, known> snapshots_;
};

}  // namespace

// On failure `value` is unchanged, as nothing is written until the result is known.
bool symbol_table::resolve_expression(expression& value) {
  if (value.is_constant() || value.op == EXPR_REGISTER)
    return true;
  const known result = evaluator(*this).evaluate(value);
  if (!result)
    return false;

  // A register plus an offset is not another register; it is written back as a symbol with that
  // offset.
  const bool is_register = result->section == &reg_section && result->offset == 0;
  value.op_symbol = nullptr;
  if (result->is_absolute() || is_register) {
    value.op = is_register ? EXPR_REGISTER : EXPR_CONSTANT;
    value.add_symbol = nullptr;
    value.add_number = result->value;
  } else {
    // An image-relative symbol keeps its kind, while a tree that came down to one place becomes a
    // plain symbol.
    value.op = value.is_symbol() ? value.op : EXPR_SYMBOL;
    value.add_symbol = result->base;
    value.add_number = result->offset;
  }
  return true;
}

}  // namespace marlkit::qs
