#include "opcodes/disasm_context.h"

#include "opcodes/rx_printer.h"
#include "support/catalogue.h"
#include "support/format.h"

namespace marlkit {

byte_span disasm_context::bytes_from(uint64_t address) const {
  const uint64_t units = address - buffer_addr;
  if (address < buffer_addr || units > buffer.size() || units * octets_per_unit > buffer.size())
    return {};
  const byte_span rest = buffer.subspan(units * octets_per_unit);
  // Addresses do not wrap: the bytes that would lie past the top of the address space are not
  // those at its bottom, and none of them can be read. From address 0 nothing wraps.
  const uint64_t units_to_top = -address;
  if (units_to_top != 0 && units_to_top < rest.size() / octets_per_unit)
    return rest.first(units_to_top * octets_per_unit);
  return rest;
}

void disasm_context::memory_error(int status, uint64_t address) {
  if (status == out_of_bounds_status) {
    format_to(text, tr_in(opcodes_domain, "Address 0x%s is out of bounds.\n"),
              format("%016lx", address));
  } else {
    format_to(text, tr_in(opcodes_domain, "Unknown error %d\n"), status);
  }
}

void disasm_context::print_address(uint64_t address) {
  format_to(text, "0x%016lx", address);
}

print_routine disassembler(const object_file& file) {
  return file.arch->arch == architecture::rx ? print_insn_rx : nullptr;
}

}  // namespace marlkit
