// The directives that give symbols their values and their visibility.
#pragma once

#include <cstdint>
#include <string_view>

#include "assembler/directives/directive_group.h"
#include "assembler/directives/space_directives.h"
#include "assembler/input/instruction_assembler.h"

namespace marlkit::qs {

enum class assignment_mode : uint8_t {
  reassignable,       // .set, .equ and "="
  once,               // .equiv
  forward_reference,  // .eqv and "==": the expression is evaluated at each use
};

class symbol_directives final : public directive_group, public symbol_assigner {
 public:
  symbol_directives(const directive_context& context, space_directives& space)
      : directive_group(context), space_(space) {}

  pseudo_op_rows rows();
  pseudo_op_entry global_row(std::string_view name);

  // The rest of "name = value" or "name == value", from the first "=" to the end.
  void read_assignment(std::string_view name);
  void equals(std::string_view name) override;

 private:
  void s_set(assignment_mode mode);
  void s_lsym();
  void s_weakref();
  void s_globl();

  void assign_symbol(std::string_view name, assignment_mode mode);
  asm_symbol& symbol_to_assign(std::string_view name, assignment_mode mode);
  void pseudo_set(asm_symbol& symbol);
  expression read_assigned_value(parse_mode mode);
  expression fold_difference(const expression& difference);
  void equate(asm_symbol& symbol, const expression& value);
  void detach_from_code(asm_symbol& symbol);
  bool closes_weakref_loop(const asm_symbol& alias, const asm_symbol& target);

  space_directives& space_;
};

}  // namespace marlkit::qs
