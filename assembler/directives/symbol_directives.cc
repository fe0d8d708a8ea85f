/*
 * Gives symbols their values, from "=" and from directives, and makes them external. An assignment
 * first picks the symbol, or a clone when the old value must survive, then marks whether it may
 * change or is evaluated later, and only then parses the value, since that mark selects the parse
 * mode. The kind of value decides where the symbol lands: absolute, register, the section of
 * another symbol, or an expression kept for later. A weak reference links one symbol to another,
 * and a link that would close a loop is refused.
 */
#include "assembler/directives/symbol_directives.h"

#include <string>

#include "assembler/expr/arithmetic.h"

namespace marlkit::qs {
namespace {

// Null for a value that a symbol can have.
const char* objection_to(const expression& value) {
  switch (value.op) {
    case EXPR_ILLEGAL: return "illegal expression";
    case EXPR_ABSENT: return "missing expression";
    case EXPR_BIG: return value.is_bignum() ? "bignum invalid" : "floating point number invalid";
    default: return nullptr;
  }
}

}  // namespace

pseudo_op_entry symbol_directives::global_row(std::string_view name) {
  // With address_need::any the statement reader does not align after odd bytes before it runs
  // these rows.
  return {name, [this] { s_globl(); }, address_need::any};
}

pseudo_op_rows symbol_directives::rows() {
  return {
      {"equ", [this] { s_set(assignment_mode::reassignable); }},
      {"set", [this] { s_set(assignment_mode::reassignable); }},
      {"equiv", [this] { s_set(assignment_mode::once); }},
      {"eqv", [this] { s_set(assignment_mode::forward_reference); }},
      {"lsym", [this] { s_lsym(); }},
      {"weakref", [this] { s_weakref(); }},
      global_row("global"),
      global_row("globl"),
      global_row("xdef"),
  };
}

void symbol_directives::read_assignment(std::string_view name) {
  cursor.advance();
  assignment_mode mode = assignment_mode::reassignable;
  if (cursor.accept('=')) {
    mode = assignment_mode::forward_reference;
    // A third "=" is accepted too, so "x === 1" reads like "x == 1".
    cursor.accept('=');
  }
  cursor.skip_blanks_and_tabs();
  assign_symbol(name, mode);
  end_operands();
}

// Leaves the end of the statement to the caller, unlike read_assignment.
void symbol_directives::equals(std::string_view name) {
  cursor.accept('=');
  cursor.skip_blanks_and_tabs();
  assign_symbol(name, assignment_mode::reassignable);
}

void symbol_directives::s_set(assignment_mode mode) {
  std::optional<std::string_view> name = demand_name_and_comma();
  if (!name)
    return;
  assign_symbol(*name, mode);
  cursor.demand_empty_rest_of_line();
}

void symbol_directives::assign_symbol(std::string_view name, assignment_mode mode) {
  if (name == ".")
    return space_.assign_location_counter();
  // The symbol is picked before it is marked, because the choice depends on its old marks. Mode
  // once sets no mark, so a later assignment is refused unless the symbol is a register.
  asm_symbol& symbol = symbol_to_assign(name, mode);
  if (mode == assignment_mode::reassignable)
    symbols.set_volatile(symbol);
  else if (mode == assignment_mode::forward_reference)
    symbols.set_forward_ref(symbol);
  pseudo_set(symbol);
}

// Earlier uses of a symbol keep the value that they saw, so a new value goes to a copy.
asm_symbol& symbol_directives::symbol_to_assign(std::string_view name, assignment_mode mode) {
  asm_symbol* symbol = symbols.find(name);
  if (!symbol) {
    symbol = &symbols.find_or_make(name);
    if (chosen.lists(list_symbols))
      symbol->set_frag(sections.make_dummy_frag());
  }
  if (!has_definition(*symbol))
    return *symbol;

  // A change needs both the old and the new assignment to be reassignable; a symbol in the
  // register section is exempt.
  bool may_change = mode == assignment_mode::reassignable && symbol->is_volatile;
  if (!may_change && symbol->section != &symbols.reg_section) {
    diag.bad("symbol `%s' is already defined", name);
    // The caller still parses and stores a value, but into the clone, so the first definition
    // stands.
    return symbols.clone_as_shadow(*symbol);
  }
  // After ".set x, 1" and ".set x, 2", a use between the two still sees 1.
  return symbol->is_volatile ? symbols.clone_and_replace(*symbol) : *symbol;
}

expression symbol_directives::read_assigned_value(parse_mode mode) {
  expression value = read_expression(mode);
  // An unusable value is replaced by 0 after the report, so pseudo_set does not have to deal with
  // these kinds.
  if (const char* objection = objection_to(value)) {
    diag.bad(objection);
    return expression::constant(0);
  }
  return value.op == EXPR_SUBTRACT ? fold_difference(value) : value;
}

// Nothing can come between two labels of one fragment, so their distance is final.
expression symbol_directives::fold_difference(const expression& difference) {
  auto is_label = [this](const asm_symbol& symbol) {
    return !symbol.forward_ref && symbol.is_constant() && !symbol.is_common() &&
           symbols.is_ordinary(*symbol.section);
  };
  asm_symbol& left = *difference.add_symbol;
  asm_symbol& right = *difference.op_symbol;
  if (!is_label(left) || !is_label(right) || left.fragment != right.fragment)
    return difference;
  // With left at 12, right at 4 and an added 2, the result is 10. The unsigned difference is cast
  // to signed, so a right label that lies further on gives a negative distance.
  auto distance = static_cast<int64_t>(symbols.get_value(left) - symbols.get_value(right));
  return expression::constant(wrapping_add(difference.add_number, distance));
}

void symbol_directives::pseudo_set(asm_symbol& symbol) {
  // Parsed before the check for a section symbol, so the operand is already consumed when that
  // error is reported.
  expression value = read_assigned_value(symbol.forward_ref ? PARSE_DEFERRED : PARSE_NORMAL);
  if (symbol.is_section_symbol())
    return diag.bad("attempt to set value of section symbol");

  switch (value.op) {
    // Returns without detach_from_code, which would take away the fragment that equate may have
    // copied from a label.
    case EXPR_SYMBOL: return equate(symbol, value);
    case EXPR_CONSTANT:
      symbol.set_segment(absolute_section());
      symbol.set_value(static_cast<uint64_t>(value.add_number));
      break;
    case EXPR_REGISTER:
      if (symbol.is_external())
        return diag.bad("can't equate global symbol `%s' with register name", symbol.name);
      symbols.set_register(symbol, value.add_number);
      break;
    default:
      symbols.set_value_expression(symbol, value);
      symbol.set_segment(symbols.expr_section);
      break;
  }
  detach_from_code(symbol);
}

// `value` is a symbol plus an offset.
void symbol_directives::equate(asm_symbol& symbol, const expression& value) {
  asm_symbol& target = *value.add_symbol;
  // A stored offset of 4 becomes 5, while section and fragment stay. A symbol that has no value
  // yet takes the path below instead.
  if (&target == &symbol && (symbol.is_defined() || !symbol.is_constant())) {
    // As in "x = x + 1".
    int64_t& offset = symbol.value.add_number;
    offset = wrapping_add(offset, value.add_number);
    return;
  }

  // Only a label or a number can be copied; the value of an expression is still provisional.
  if (target.is_defined() && target.is_constant() && !symbol.forward_ref) {
    if (target.is_common())
      diag.bad("`%s' can't be equated to common symbol '%s'", symbol.name, target.name);
    // With a label at 8, "y = label + 4" gives y the value 12 in the same section. The fragment
    // must come along, as the value counts from it.
    symbol.set_segment(*target.section);
    symbol.set_value(
        static_cast<uint64_t>(wrapping_add(target.value.add_number, value.add_number)));
    symbol.set_frag(*target.fragment);
  } else {
    symbols.set_value_expression(symbol, value);
    // A forward reference is marked undefined even when its target is known; otherwise only a
    // target in the expression section passes its section on.
    bool extends_expression = target.section == &symbols.expr_section && !symbol.forward_ref;
    symbol.set_segment(extends_expression ? symbols.expr_section : undefined_section());
    detach_from_code(symbol);
  }
  symbols.copy_symbol_attributes(symbol, target);
}

// A fragment outside all chains adds nothing to the value, and may hold the listing's line.
void symbol_directives::detach_from_code(asm_symbol& symbol) {
  if (symbol.fragment->run_number != 0)
    symbol.set_frag(symbols.zero_address_frag);
}

void symbol_directives::s_lsym() {
  std::optional<std::string_view> name = demand_name_and_comma();
  if (!name)
    return;
  // The value is read before the name is entered, so a bad expression leaves no new symbol of that
  // name.
  expression value = read_expression(PARSE_EVALUATE);
  if (!value.is_constant() && value.op != EXPR_REGISTER)
    return reject("bad expression");
  asm_symbol& symbol = symbols.find_or_make(*name);
  if (symbol.is_defined())
    return reject("symbol `%s' is already defined", *name);

  if (value.is_constant()) {
    symbol.set_segment(absolute_section());
    symbol.set_value(static_cast<uint64_t>(value.add_number));
  } else {
    symbols.set_register(symbol, value.add_number);
  }
  cursor.demand_empty_rest_of_line();
}

void symbol_directives::s_weakref() {
  std::optional<std::string_view> name = demand_name();
  if (!name)
    return;
  // Must be asked before find_or_make, which enters the name.
  bool is_new = symbols.find_noref(*name) == nullptr;
  asm_symbol* alias = &symbols.find_or_make(*name);
  if (has_definition(*alias)) {
    if (!alias->is_volatile)
      return reject("symbol `%s' is already defined", *name);
    alias = &symbols.clone_and_replace(*alias);
    // A weak reference is not reassignable, even if the name was before.
    alias->is_volatile = false;
  }
  if (!accept_comma())
    return reject("expected comma after \"%s\"", *name);
  std::optional<std::string_view> target_name = demand_name();
  if (!target_name)
    return;

  asm_symbol* target = symbols.find_noref(*target_name);
  // Only a target that is first named here gets the mark; an existing one may already have
  // ordinary uses.
  if (!target) {
    target = &symbols.find_or_make(*target_name);
    symbols.set_weakrefd(*target);
  }
  // No chain can lead to a name that has only just appeared.
  if ((!is_new || alias == target) && closes_weakref_loop(*alias, *target))
    return cursor.ignore_rest_of_line();

  // The loop check follows this value from link to link, so it is the bare target without an
  // offset.
  symbols.set_value_expression(*alias, expression::symbol(*target));
  alias->set_segment(undefined_section());
  alias->set_frag(symbols.zero_address_frag);
  symbols.set_weakrefr(*alias);
  cursor.demand_empty_rest_of_line();
}

// Reports the loop, if there is one.
bool symbol_directives::closes_weakref_loop(const asm_symbol& alias, const asm_symbol& target) {
  // The walk ends because earlier loops were refused. With b already leading to c, alias c and
  // target b give the chain "c => b => c"; a name that is its own target gives "a => a".
  const asm_symbol* link = &target;
  while (link != &alias && link->weakrefr)
    link = link->value.add_symbol;
  if (link != &alias)
    return false;

  std::string chain = concat({alias.name, " => ", target.name});
  for (link = &target; link != &alias; link = link->value.add_symbol)
    chain += concat({" => ", link->value.add_symbol->name});
  diag.bad("%s: would close weakref loop: %s", alias.name, chain);
  return true;
}

void symbol_directives::s_globl() {
  if (for_each_listed_symbol([this](asm_symbol& symbol) { symbols.set_external(symbol); }))
    end_operands();
}

}  // namespace marlkit::qs
