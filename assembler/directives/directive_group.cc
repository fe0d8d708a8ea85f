/*
 * Reads the operands that directive handlers have in common and ends their statements. The demand
 * functions report a failure and skip the rest of the line themselves, so a caller that gets an
 * empty result can simply return. The accept functions report nothing and leave that to the
 * caller.
 */
#include "assembler/directives/directive_group.h"

#include "support/ascii.h"

namespace marlkit::qs {

void directive_group::end_operands() {
  if (chosen.flag_mri)
    cursor.ignore_rest_of_line();
  else
    cursor.demand_empty_rest_of_line();
}

bool directive_group::accept_comma() {
  cursor.skip_blank();
  if (!cursor.accept(','))
    return false;
  cursor.skip_blank();
  return true;
}

bool directive_group::accept_comma_before(std::string_view openers) {
  // Saved first because accept_comma moves past the blanks and the comma even if the character
  // after them is not wanted.
  const char* before = cursor.position();
  if (accept_comma() && contains(openers, cursor.peek()))
    return true;
  cursor.seek(before);
  return false;
}

expression directive_group::read_expression(parse_mode mode) {
  expression value;
  parser.expr(value, mode);
  return value;
}

directive_group::address directive_group::get_known_segmented_expression() {
  const address zero{expression::constant(0), &absolute_section()};
  expression value;
  section_record& section = parser.expr(value);
  if (value.op == EXPR_ILLEGAL || value.op == EXPR_ABSENT || value.op == EXPR_BIG) {
    diag.bad("expected address expression");
    return zero;
  }
  // A section that is not an ordinary one is given as the absolute section, with the value left as
  // parsed.
  if (&section != &undefined_section())
    return {value, symbols.is_ordinary(section) ? &section : &absolute_section()};

  // A symbol in expr_section stands for a subexpression, so its name would tell the user nothing.
  if (value.add_symbol && value.add_symbol->section != &symbols.expr_section)
    diag.warn("symbol \"%s\" undefined; zero assumed", value.add_symbol->name);
  else
    diag.warn("some symbol undefined; zero assumed");
  return zero;
}

std::optional<std::string_view> directive_group::demand_name() {
  std::string_view name = cursor.read_name();
  if (!name.empty())
    return name;
  reject("expected symbol name");
  return std::nullopt;
}

std::optional<std::string_view> directive_group::demand_name_and_comma() {
  std::optional<std::string_view> name = demand_name();
  // A missing name has already been reported, so it returns here without a second message about
  // the comma.
  if (!name || accept_comma())
    return name;
  reject("expected comma after \"%s\"", *name);
  return std::nullopt;
}

bool directive_group::for_each_listed_symbol(const std::function<void(asm_symbol&)>& change) {
  do {
    std::optional<std::string_view> name = demand_name();
    if (!name)
      return false;
    // Changes apply one by one, so the names before a bad one keep theirs.
    change(symbols.find_or_make(*name));
  } while (accept_comma() && !cursor.at_end_of_statement());
  return true;
}

// Callers go on with the returned symbol, since the resets here apply to the fresh one.
asm_symbol& directive_group::replace_by_undefined(asm_symbol& symbol) {
  asm_symbol& fresh = symbols.clone_and_replace(symbol);
  fresh.set_segment(undefined_section());
  fresh.set_value(0);
  fresh.set_frag(symbols.zero_address_frag);
  fresh.is_volatile = false;
  return fresh;
}

void directive_group::make_common(asm_symbol& symbol) {
  symbols.set_external(symbol);
  symbol.set_segment(common_section());
}

}  // namespace marlkit::qs
