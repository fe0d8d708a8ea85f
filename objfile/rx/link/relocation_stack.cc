#include "objfile/rx/link/relocation_stack.h"

#include "objfile/rx/relocation_table.h"

namespace marlkit {

bool rx_is_stack_operation(uint32_t type) {
  return type >= R_RX_SYM && !rx_reloc_kind(type).name.empty();
}

rx_pushed_value rx_pushed_value_of(uint32_t type) {
  switch (type) {
    case R_RX_SYM: return rx_pushed_value::symbol;
    case R_RX_OPsctsize: return rx_pushed_value::section_size;
    case R_RX_OPscttop: return rx_pushed_value::section_address;
    case R_RX_OPromtop: return rx_pushed_value::rom_start;
    case R_RX_OPramtop: return rx_pushed_value::ram_start;
    default: return rx_pushed_value::none;
  }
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

// The top entry is subtracted from the one below, but it is also the dividend and what is shifted.
int64_t rx_stack::combine(uint32_t type, int64_t top, int64_t below) {
  switch (type) {
    case R_RX_OPadd: return below + top;
    case R_RX_OPsub: return below - top;
    case R_RX_OPmul: return below * top;
    case R_RX_OPand: return below & top;
    case R_RX_OPor: return below | top;
    case R_RX_OPxor: return below ^ top;
    case R_RX_OPshla: return top << (below & 31);
    case R_RX_OPshra: return top >> (below & 31);
    default: break;
  }
  if (below == 0 || (top == INT32_MIN && below == -1)) {
    misused_ = true;
    return 0;
  }
  return type == R_RX_OPdiv ? top / below : top % below;
}

}  // namespace marlkit
