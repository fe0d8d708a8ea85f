// What "name:" does, depending on what the name has meant so far.
#include "assembler/expr/symbol_table.h"

namespace marlkit::qs {

asm_symbol& symbol_table::colon(std::string_view name) {
  if (!is_local_label_name(name) && !is_generated_name(name))
    labels.dollar_label_clear();

  auto [entered, made] = find_or_enter(name, *here_.now_seg, here_.frag_now_fix(), *here_.frag_now);
  asm_symbol* label = &entered;
  if (made) {
    // Defined where it was made.
  } else if (!label->is_mini()) {
    label = &redefine_label(*label);
  } else if (!label->is_defined() || is_at_dot(*label)) {
    set_value_now(*label);
  } else {
    diag_.bad("symbol `%s' is already defined", name);
    return *label;
  }

  if (here_.mri_common_symbol)
    place_in_mri_common(*label);
  if (observer_)
    observer_->label_defined(*label);
  return *label;
}

void symbol_table::set_value_now(asm_symbol& symbol) {
  symbol.set_segment(*here_.now_seg);
  symbol.set_value(here_.frag_now_fix());
  symbol.set_frag(*here_.frag_now);
}

bool symbol_table::is_at_dot(asm_symbol& symbol) {
  return symbol.fragment == here_.frag_now && symbol.section == here_.now_seg &&
         get_value(symbol) == here_.frag_now_fix();
}

// Returns the symbol that stands for the new label: after an error, one that nothing refers to.
asm_symbol& symbol_table::redefine_label(asm_symbol& symbol) {
  symbol.weakrefr = false;
  if (symbol.is_volatile) {
    asm_symbol& successor = clone_and_replace(symbol);
    successor.is_volatile = false;
    set_value_now(successor);
    return successor;
  }

  const bool only_declared = !symbol.is_defined() && !symbol.is_equated();
  if (only_declared || symbol.is_common()) {
    if (get_value(symbol) == 0)
      set_value_now(symbol);
    else
      define_over_common(symbol);
    return symbol;
  }

  if (is_at_dot(symbol))
    return symbol;
  diag_.bad("symbol `%s' is already defined", symbol.name);
  asm_symbol& duplicate = clone_as_shadow(symbol);
  set_value_now(duplicate);
  return duplicate;
}

// The value of a common symbol is its size. Initialised data may take its place.
void symbol_table::define_over_common(asm_symbol& symbol) {
  const uint64_t size = get_value(symbol);
  const section_record* section = here_.now_seg;
  const bool may_give_way = symbol.is_external() && !symbol.is_debug();
  if (may_give_way && section == here_.data_section) {
    set_value_now(symbol);
  } else if (may_give_way && (section == here_.bss_section || section == symbol.section)) {
    symbol.set_value(std::max(size, here_.frag_now_fix()));
  } else {
    diag_.bad("symbol `%s' is already defined as \"%s\"/%s%ld", symbol.name, symbol.section->name,
              "", size);
  }
}

// The label marks how far the common block has grown.
void symbol_table::place_in_mri_common(asm_symbol& label) {
  asm_symbol& block = *here_.mri_common_symbol;
  set_value_expression(label, expression::symbol(block, static_cast<int64_t>(get_value(block))));
  label.set_frag(zero_address_frag);
  label.set_segment(expr_section);
  label.mri_common = true;
}

}  // namespace marlkit::qs
