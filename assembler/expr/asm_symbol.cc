#include "assembler/expr/asm_symbol.h"

namespace marlkit::qs {

bool asm_symbol::is_weak() const {
  const asm_symbol* target = this;
  while (target->weakrefr)
    target = target->value.add_symbol;
  return target->has_flag(SYMBOL_WEAK);
}

// Resolution marks the equates that it leaves as references by setting `op_symbol`.
bool asm_symbol::is_equated_reloc() const {
  return is_equated() && ((resolved && value.op_symbol) || force_reloc());
}

void asm_symbol::set_name(std::string_view text) {
  name = text;
  if (lib_symbol)
    lib_symbol->name = text;
}

void asm_symbol::set_segment(section_record& home) {
  if (section == &home || is_section_symbol())
    return;
  section = &home;
  if (lib_symbol)
    lib_symbol->section = &home;
}

void asm_symbol::set_value(uint64_t number) {
  value = expression::constant(static_cast<int64_t>(number));
  weakrefr = false;
}

void asm_symbol::set_frag(frag& base) {
  fragment = &base;
  weakrefr = false;
}

void asm_symbol::clear_external() {
  if (is_mini() || has_flag(SYMBOL_WEAK))
    return;
  lib_symbol->flags = (lib_symbol->flags & ~SYMBOL_GLOBAL) | SYMBOL_LOCAL;
}

// The target of a .weakref is only weak for as long as nothing refers to it directly.
void asm_symbol::clear_weakrefd() {
  if (!weakrefd)
    return;
  weakrefd = false;
  if (has_flag(SYMBOL_WEAK))
    lib_symbol->flags = (lib_symbol->flags & ~SYMBOL_WEAK) | SYMBOL_LOCAL;
}

void asm_symbol::mark_used() {
  asm_symbol* symbol = this;
  symbol->used = true;
  while (symbol->weakrefr) {
    symbol = symbol->value.add_symbol;
    symbol->used = true;
  }
}

}  // namespace marlkit::qs
