// Clones keep the earlier meaning of a symbol alive for the uses that came before a redefinition.
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "assembler/expr/symbol_table.h"
#include "objfile/core/target_vector.h"

namespace marlkit::qs {

asm_symbol& symbol_table::clone(asm_symbol& symbol) {
  asm_symbol& copy = *records_.make<asm_symbol>(convert(symbol));
  copy.next = copy.previous = nullptr;
  copy.chained = copy.shadow = copy.resolving = false;
  copy.place = {};
  if (symbol.obj_data)
    copy.obj_data = notes_.make<elf_obj_symbol_data>(*symbol.obj_data);

  // A section has one symbol only, and the copy may be about to move elsewhere.
  copy.lib_symbol = &make_lib_symbol(copy);
  copy.lib_symbol->flags = symbol.lib_symbol->flags & ~SYMBOL_SECTION;
  diag_.assert_that(output_.target->copy_private_symbol_data(output_, *symbol.lib_symbol, output_,
                                                             *copy.lib_symbol));
  return copy;
}

asm_symbol& symbol_table::clone_and_replace(asm_symbol& symbol) {
  asm_symbol& copy = clone(symbol);
  if (symbol.chained) {
    insert_before(copy, symbol);
    remove(symbol);
  }
  insert(copy);
  symbol.clear_external();
  symbol.shadow = true;
  return copy;
}

asm_symbol& symbol_table::clone_as_shadow(asm_symbol& symbol) {
  asm_symbol& copy = clone(symbol);
  copy.clear_external();
  copy.shadow = true;
  return copy;
}

// Copies those nodes of one expression graph that are forward references or lead to one. Under a
// forward reference a reassignable symbol means whatever its name means now.
class forward_ref_cloner {
 public:
  explicit forward_ref_cloner(symbol_table& symbols) : symbols_(symbols) {}

  asm_symbol& capture(asm_symbol& root) {
    visit(root, false);
    while (!path_.empty()) {
      node& top = path_.back();
      if (top.visited == top.operands.size())
        finish_top();
      else if (asm_symbol* operand = top.operands[top.visited]; !operand)
        ++top.visited;
      else
        visit(*operand, top.is_forward);
    }
    return *result_;
  }

 private:
  struct node {
    asm_symbol* symbol;
    bool is_forward;
    std::array<asm_symbol*, 2> operands;
    size_t visited = 0;
  };

  void visit(asm_symbol& symbol, bool under_forward_ref) {
    const bool is_forward = under_forward_ref || symbol.forward_ref;
    // Only under a forward reference: elsewhere the walk also keeps the record of graphs free of
    // them, which later walks go by.
    const bool is_settled = is_forward && symbols_.settled_.contains(&symbol);
    if (is_settled || symbol.resolving || (!is_forward && is_known_free(symbol)))
      return deliver(symbol);
    if (auto found = captured_.find({&symbol, is_forward}); found != captured_.end())
      return deliver(*found->second);

    node entered{&symbol, is_forward, {symbol.value.add_symbol, symbol.value.op_symbol}};
    if (is_forward) {
      for (asm_symbol*& operand : entered.operands)
        operand = present_meaning(operand);
    }
    if (symbol.section != &symbols_.expr_section)
      entered.visited = entered.operands.size();
    symbol.resolving = true;
    path_.push_back(entered);
  }

  void finish_top() {
    const node done = path_.back();
    path_.pop_back();
    asm_symbol* symbol = done.symbol;
    symbol->resolving = false;

    const auto [left, right] = done.operands;
    const bool operands_changed =
        left != symbol->value.add_symbol || right != symbol->value.op_symbol;
    // A shadow never changes, so its uses can share it; copies of copies would double at each
    // level.
    if (operands_changed || (symbol->forward_ref && !symbol->shadow)) {
      symbol = &symbols_.clone_as_shadow(*symbol);
      symbol->value.add_symbol = left;
      symbol->value.op_symbol = right;
      ++symbols_.forward_ref_epoch_;
    } else if (!done.is_forward) {
      symbols_.free_of_forward_refs_[symbol] = symbols_.forward_ref_epoch_;
    }
    captured_[{done.symbol, done.is_forward}] = symbol;
    settle_if_final(*symbol);
    deliver(*symbol);
  }

  // A capture returns a symbol as it is when copying it is not called for and none of its operands
  // changes. That holds for good when the operands are settled too and cannot be named anew.
  void settle_if_final(asm_symbol& symbol) {
    if (symbol.forward_ref && !symbol.shadow)
      return;
    for (asm_symbol* operand : {symbol.value.add_symbol, symbol.value.op_symbol}) {
      if (operand && !is_final_operand(*operand))
        return;
    }
    symbols_.settled_.insert(&symbol);
  }

  // Operands that were not visited, under a symbol that is not an expression, may still be
  // settled here when they have no operands of their own.
  bool is_final_operand(asm_symbol& operand) {
    if (operand.is_volatile)
      return false;
    const bool is_leaf = !operand.value.add_symbol && !operand.value.op_symbol;
    if (is_leaf)
      settle_if_final(operand);
    return symbols_.settled_.contains(&operand);
  }

  void deliver(asm_symbol& symbol) {
    if (path_.empty()) {
      result_ = &symbol;
      return;
    }
    node& parent = path_.back();
    parent.operands[parent.visited++] = &symbol;
  }

  bool is_known_free(const asm_symbol& symbol) const {
    if (symbol.section != &symbols_.expr_section)
      return true;
    const auto found = symbols_.free_of_forward_refs_.find(&symbol);
    return found != symbols_.free_of_forward_refs_.end() &&
           found->second == symbols_.forward_ref_epoch_;
  }

  asm_symbol* present_meaning(asm_symbol* symbol) {
    asm_symbol* named = symbol && symbol->is_volatile ? symbols_.find(symbol->name) : nullptr;
    return named ? named : symbol;
  }

  symbol_table& symbols_;
  std::vector<node> path_;
  std::map<std::pair<const asm_symbol*, bool>, asm_symbol*> captured_;
  asm_symbol* result_ = nullptr;
};

asm_symbol& symbol_table::capture_forward_refs(asm_symbol& symbol) {
  return forward_ref_cloner(*this).capture(symbol);
}

// A change to a settled symbol may change what captures of the symbols above it return.
void symbol_table::unsettle(const asm_symbol& symbol) {
  if (settled_.contains(&symbol))
    settled_.clear();
}

}  // namespace marlkit::qs
