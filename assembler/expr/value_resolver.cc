// Computes a symbol's value and section from its expression: provisionally while the source is
// read and relaxed, and for good once the symbols are being finalized.
#include <vector>

#include "assembler/expr/arithmetic.h"
#include "assembler/expr/symbol_table.h"

namespace marlkit::qs {

// One query. It keeps its own stack, because definitions can be chained without limit.
class value_resolver {
 public:
  explicit value_resolver(symbol_table& symbols)
      : symbols_(symbols),
        diag_(symbols.diag_),
        finalizing_(symbols.finalize_syms),
        walk_(++symbols.walks_) {}

  int64_t resolve(asm_symbol& root) {
    visit(root);
    while (!path_.empty()) {
      node& top = path_.back();
      if (top.known == operand_count(top.value.op))
        finish_top();
      else
        visit(top.known == 0 ? *top.value.add_symbol : *top.value.op_symbol);
    }
    return result_;
  }

 private:
  // The expression is a copy, because meeting the symbol again in a loop overwrites its own.
  struct node {
    asm_symbol* symbol;
    expression value;
    int64_t operands[2] = {};
    unsigned known = 0;
  };

  struct outcome {
    int64_t value = 0;
    section_record* section = nullptr;
    bool resolved = false;
    bool becomes_constant = true;
  };

  static unsigned operand_count(expr_op op) {
    if (is_binary(op))
      return 2;
    return is_unary(op) || op == EXPR_SYMBOL || op == EXPR_SYMBOL_RVA ? 1 : 0;
  }

  void visit(asm_symbol& symbol) {
    if (symbol.resolved || symbol.last_walk == walk_) {
      deliver(known_value(symbol));
    } else if (symbol.resolving) {
      break_loop(symbol);
      deliver(0);
    } else if (operand_count(symbol.value.op) == 0) {
      deliver(finish({&symbol, symbol.value}));
    } else {
      symbol.resolving = true;
      path_.push_back({&symbol, symbol.value});
    }
  }

  static int64_t known_value(const asm_symbol& symbol) {
    const bool stored = symbol.resolved && symbol.is_constant();
    return stored ? symbol.value.add_number : static_cast<int64_t>(symbol.walk_result);
  }

  void break_loop(asm_symbol& symbol) {
    if (!finalizing_)
      return;
    diag_.bad("symbol definition loop encountered at `%s'", symbol.name);
    symbol.set_value(0);
    symbol.resolved = true;
  }

  void deliver(int64_t value) {
    if (path_.empty()) {
      result_ = value;
      return;
    }
    node& parent = path_.back();
    parent.operands[parent.known++] = value;
  }

  void finish_top() {
    const node done = path_.back();
    path_.pop_back();
    done.symbol->resolving = false;
    deliver(finish(done));
  }

  // Even a provisional section is stored: whether the symbol is defined depends on it.
  int64_t finish(const node& done) {
    asm_symbol& symbol = *done.symbol;
    const outcome result = evaluate(done);
    symbol.set_segment(*result.section);
    symbol.last_walk = walk_;
    symbol.walk_result = static_cast<uint64_t>(result.value);
    if (!finalizing_)
      return result.value;

    if (result.becomes_constant)
      symbol.set_value(static_cast<uint64_t>(result.value));
    const bool may_stay_open = result.section == &symbols_.expr_section;
    if (!result.resolved && !may_stay_open)
      diag_.bad("can't resolve value for symbol `%s'", symbol.name);
    symbol.resolved = result.resolved || !may_stay_open;
    return result.value;
  }

  outcome evaluate(const node& done) {
    asm_symbol& symbol = *done.symbol;
    const expression& value = done.value;
    if (value.is_symbol())
      return reference(symbol, *value.add_symbol, done.operands[0], value.add_number);
    if (is_unary(value.op))
      return unary(symbol, value, done.operands[0]);
    if (is_binary(value.op))
      return binary(symbol, value, done.operands[0], done.operands[1]);

    switch (value.op) {
      case EXPR_ABSENT: return constant(symbol, 0);
      case EXPR_CONSTANT: return constant(symbol, value.add_number);
      case EXPR_REGISTER: return {value.add_number, symbol.section, true};
      case EXPR_ILLEGAL:
      case EXPR_BIG: return {value.add_number, symbol.section, false};
      default: diag_.bad_case(value.op);
    }
  }

  static int64_t from_fragment(const asm_symbol& symbol, int64_t offset) {
    return wrapping_add(offset, static_cast<int64_t>(symbol.fragment->address()));
  }

  // A symbol without a section of its own yet takes the one that its value implies.
  section_record* settled_section(const asm_symbol& symbol, section_record& implied) const {
    const bool open = symbol.section == &symbols_.expr_section || !symbol.is_defined();
    return open ? &implied : symbol.section;
  }

  outcome constant(const asm_symbol& symbol, int64_t number) const {
    const bool is_node = symbol.section == &symbols_.expr_section;
    return {from_fragment(symbol, number), is_node ? &absolute_section() : symbol.section, true};
  }

  // The symbol is `operand`, whose value is `base`, plus `offset`.
  outcome reference(asm_symbol& symbol, asm_symbol& operand, int64_t base, int64_t offset) {
    asm_symbol* target = &operand;
    while (symbol.weakrefr && target->weakrefr)
      target = target->value.add_symbol;
    if (symbol.mri_common)
      return {offset, symbol.section, target->resolved, false};
    if (finalizing_ && offset == 0)
      symbols_.copy_symbol_attributes(symbol, *target);

    if (target->force_reloc()) {
      if (finalizing_)
        keep_as_reference(symbol, *target, offset);
      return {0, finalizing_ ? target->section : symbol.section, target->resolved, false};
    }
    const int64_t sum = from_fragment(symbol, wrapping_add(base, offset));
    if (finalizing_ && stays_reference(symbol, *target)) {
      keep_as_reference(symbol, *target, offset);
      return {sum, target->section, target->resolved, false};
    }
    return {sum, settled_section(symbol, *target->section), target->resolved, !symbol.weakrefr};
  }

  // Such a symbol is never written, so relocations have to name its target. One that other files
  // can see must be written, and so needs a value of its own; so does a named alias.
  bool stays_reference(const asm_symbol& symbol, const asm_symbol& target) const {
    if (symbol.shadow)
      return true;
    if (symbol.is_equated() && symbol.name != temporary_symbol_name)
      return false;
    return symbol.section == &symbols_.expr_section && target.section != &symbols_.expr_section &&
           !symbol.has_flag(SYMBOL_GLOBAL | SYMBOL_WEAK);
  }

  static void keep_as_reference(asm_symbol& symbol, asm_symbol& target, int64_t offset) {
    symbol.value = expression::symbol(target, offset);
    symbol.value.op_symbol = &target;
  }

  outcome unary(const asm_symbol& symbol, const expression& value, int64_t operand) {
    if (finalizing_ && value.op != EXPR_LOGICAL_NOT && !value.add_symbol->is_absolute())
      report_op_error(symbol, *value.add_symbol, nullptr);
    const int64_t sum = wrapping_add(value.add_number, apply_unary(value.op, operand));
    return {from_fragment(symbol, sum), settled_section(symbol, absolute_section()),
            value.add_symbol->resolved};
  }

  outcome binary(asm_symbol& symbol, const expression& value, int64_t left, int64_t right) {
    asm_symbol& lhs = *value.add_symbol;
    asm_symbol& rhs = *value.op_symbol;
    if (value.op == EXPR_ADD && rhs.is_absolute())
      return reference(symbol, lhs, left, wrapping_add(value.add_number, right));
    if (value.op == EXPR_ADD && lhs.is_absolute())
      return reference(symbol, rhs, right, wrapping_add(value.add_number, left));
    if (value.op == EXPR_SUBTRACT && rhs.is_absolute())
      return reference(symbol, lhs, left, wrapping_subtract(value.add_number, right));

    const bool valid = is_valid_operation(value.op, lhs, rhs);
    if (finalizing_ && !valid)
      report_op_error(symbol, lhs, &rhs);
    const bool divides = value.op == EXPR_DIVIDE || value.op == EXPR_MODULUS;
    if (finalizing_ && divides && right == 0 && rhs.is_absolute())
      report_division_by_zero(symbol);

    const int64_t result = is_equality(value.op) && !share_origin(lhs, rhs)
                               ? truth_value(value.op == EXPR_NE)
                               : apply_binary(value.op, left, right, right_shift::arithmetic);
    section_record& implied = valid || finalizing_ ? absolute_section() : likely_section(lhs, rhs);
    return {from_fragment(symbol, wrapping_add(value.add_number, result)),
            settled_section(symbol, implied), lhs.resolved && rhs.resolved};
  }

  // Whether the two values are counted from the same place. Undefined and common symbols each have
  // a place of their own.
  static bool share_origin(const asm_symbol& lhs, const asm_symbol& rhs) {
    return lhs.section == rhs.section && (!lhs.force_reloc() || &lhs == &rhs);
  }

  static bool is_valid_operation(expr_op op, const asm_symbol& lhs, const asm_symbol& rhs) {
    if ((lhs.is_absolute() && rhs.is_absolute()) || is_equality(op))
      return true;
    return (op == EXPR_SUBTRACT || is_ordering(op)) && share_origin(lhs, rhs);
  }

  // For an operation that later definitions may yet make valid.
  static section_record& likely_section(const asm_symbol& lhs, const asm_symbol& rhs) {
    if (!lhs.is_defined() || !rhs.is_defined())
      return undefined_section();
    return lhs.is_absolute() ? *rhs.section : *lhs.section;
  }

  void report_division_by_zero(const asm_symbol& symbol) {
    if (symbol.place.has_file())
      diag_.bad_where(symbol.place, "division by zero");
    else
      diag_.bad("division by zero when setting `%s'", symbol.name);
  }

  // A nameless node is known by its place, any other symbol by its name.
  void report_op_error(const asm_symbol& symbol, const asm_symbol& lhs, const asm_symbol* rhs) {
    const source_place place = symbol.place;
    bool any_undefined = false;
    for (const asm_symbol* operand : {&lhs, rhs}) {
      if (!operand || operand->is_defined())
        continue;
      any_undefined = true;
      if (place.has_file())
        diag_.bad_where(place, "undefined symbol `%s' in operation", operand->name);
      else
        diag_.bad("undefined symbol `%s' in operation setting `%s'", operand->name, symbol.name);
    }
    if (any_undefined)
      return;

    if (place.has_file() && rhs) {
      diag_.bad_where(place, "invalid sections for operation on `%s' and `%s'", lhs.name,
                      rhs->name);
    } else if (place.has_file()) {
      diag_.bad_where(place, "invalid section for operation on `%s'", lhs.name);
    } else if (rhs) {
      diag_.bad("invalid sections for operation on `%s' and `%s' setting `%s'", lhs.name, rhs->name,
                symbol.name);
    } else {
      diag_.bad("invalid section for operation on `%s' setting `%s'", lhs.name, symbol.name);
    }
  }

  symbol_table& symbols_;
  diagnostics& diag_;
  const bool finalizing_;
  const uint64_t walk_;
  std::vector<node> path_;
  int64_t result_ = 0;
};

uint64_t symbol_table::resolve_symbol_value(asm_symbol& symbol) {
  // Relaxation asks for plain labels over and over.
  if (symbol.is_constant() && !finalize_syms && symbol.section != &expr_section)
    return static_cast<uint64_t>(symbol.value.add_number) + symbol.fragment->address();
  return static_cast<uint64_t>(value_resolver(*this).resolve(symbol));
}

uint64_t symbol_table::get_value(asm_symbol& symbol) {
  if (!finalize_syms)
    return resolve_symbol_value(symbol);

  asm_symbol* target = &symbol;
  for (;; target = target->value.add_symbol) {
    if (!target->resolved)
      resolve_symbol_value(*target);
    if (!target->weakrefr)
      break;
  }
  const bool is_reference = target->resolved && target->is_equated();
  if (is_reference && !target->force_reloc())
    return target->walk_result;
  if (!is_reference && !target->is_constant())
    diag_.bad("attempt to get value of unresolved symbol `%s'", target->name);
  return static_cast<uint64_t>(target->value.add_number);
}

}  // namespace marlkit::qs
