#include "objfile/rx/link/relocation_stack.h"

#include <optional>

#include "objfile/rx/relocation_types.h"

namespace marlkit {
namespace {

constexpr rx_pushed_value pushed_value(uint32_t type) {
  switch (type) {
    case R_RX_SYM: return rx_pushed_value::symbol;
    case R_RX_OPsctsize: return rx_pushed_value::section_size;
    case R_RX_OPscttop: return rx_pushed_value::section_address;
    case R_RX_OPromtop: return rx_pushed_value::rom_start;
    case R_RX_OPramtop: return rx_pushed_value::ram_start;
    default: return rx_pushed_value::none;
  }
}

constexpr bool takes_top_alone(uint32_t type) {
  return type == R_RX_OPneg || type == R_RX_OPnot;
}

// What an operation on the two topmost entries gives; none for a type that is no such operation.
// The top entry is subtracted from the one below, but it is also the dividend and what is shifted.
constexpr std::optional<int64_t> combined(uint32_t type, int64_t top, int64_t below) {
  switch (type) {
    case R_RX_OPadd: return below + top;
    case R_RX_OPsub: return below - top;
    case R_RX_OPmul: return below * top;
    case R_RX_OPand: return below & top;
    case R_RX_OPor: return below | top;
    case R_RX_OPxor: return below ^ top;
    case R_RX_OPshla: return top << (below & 31);
    case R_RX_OPshra: return top >> (below & 31);
    case R_RX_OPdiv: return top / below;
    case R_RX_OPmod: return top % below;
    default: return std::nullopt;
  }
}

// The types that the rows call operations on the stack are the ones that it carries out: a row
// given that role must have its operation here, and one here must have that role.
constexpr bool carries_out(uint32_t type) {
  return pushed_value(type) != rx_pushed_value::none || takes_top_alone(type) ||
         combined(type, 1, 1).has_value();
}
constexpr bool operations_agree_with_rows = [] {
  for (uint32_t type = 0; type < rx_reloc_type_count; ++type) {
    if ((rx_reloc_role_of(type) == rx_reloc_role::stack_operation) != carries_out(type))
      return false;
  }
  return true;
}();
static_assert(operations_agree_with_rows,
              "a type's row and the relocation stack disagree on whether it is an operation");

}  // namespace

bool rx_is_stack_operation(uint32_t type) {
  return rx_reloc_role_of(type) == rx_reloc_role::stack_operation;
}

rx_pushed_value rx_pushed_value_of(uint32_t type) {
  return pushed_value(type);
}

void rx_stack::push(uint64_t value) {
  if (top_ < entries_.size())
    entries_[top_++] = static_cast<int32_t>(value);
  else
    misused_ = true;
}

int32_t rx_stack::pop() {
  misused_ |= empty();
  return empty() ? 0 : entries_[--top_];
}

void rx_stack::calculate(uint32_t type) {
  const int64_t top = pop();
  if (type == R_RX_OPneg)
    push(-top);
  else if (type == R_RX_OPnot)
    push(~top);
  else
    push(combine(type, top, pop()));
}

int64_t rx_stack::combine(uint32_t type, int64_t top, int64_t below) {
  const bool divides = type == R_RX_OPdiv || type == R_RX_OPmod;
  if (divides && (below == 0 || (top == INT32_MIN && below == -1))) {
    misused_ = true;
    return 0;
  }
  const std::optional<int64_t> value = combined(type, top, below);
  misused_ |= !value;
  return value.value_or(0);
}

}  // namespace marlkit
