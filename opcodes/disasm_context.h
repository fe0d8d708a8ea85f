// What a print routine is given: where the bytes come from, where its text goes and how addresses
// are shown. The caller fills it, overrides what it needs and owns all that it points to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "objfile/core/object_file.h"
#include "support/bytes.h"

namespace marlkit {

// The status of a read past the bytes that can be read.
inline constexpr int out_of_bounds_status = 5;

class disasm_context {
 public:
  virtual ~disasm_context() = default;

  // The bytes from the address on that can be read; none can be past them. By default they are
  // those of `buffer` below the top of the address space.
  virtual byte_span bytes_from(uint64_t address) const;
  // These two append to `text`.
  virtual void memory_error(int status, uint64_t address);
  virtual void print_address(uint64_t address);
  virtual bool symbol_at_address(uint64_t /*address*/) const { return true; }
  virtual bool symbol_is_valid(const symbol_record& /*symbol*/) const { return true; }

  // Print routines append to it; the caller empties it.
  std::string text;

  // About the file.
  object_flavour flavour = object_flavour::unknown;
  architecture arch = architecture::unknown;
  uint64_t mach = 0;
  byte_order data_order = byte_order::unknown;
  byte_order code_order = byte_order::unknown;
  unsigned octets_per_unit = 1;

  // About the command line.
  std::string_view options;
  bool disassembles_data = false;
  bool machine_named_by_user = false;

  // About the place being disassembled.
  const section_record* section = nullptr;
  byte_span buffer;
  uint64_t buffer_addr = 0;
  const reloc_record* relocation = nullptr;  // Of this instruction, when `needs_relocs` is set.

  // What a print routine asks of its caller; 0 leaves the choice to the caller.
  int bytes_per_line = 0;
  int bytes_per_chunk = 0;
  byte_order display_order = byte_order::unknown;
  unsigned skip_zeroes = 0;         // Runs of zero bytes this long are left out,
  unsigned skip_zeroes_at_end = 0;  // and so are final runs shorter than this.
  bool needs_relocs = false;
};

// Prints one instruction and returns its length, or a negative number if it cannot be read.
using print_routine = int (*)(uint64_t address, disasm_context& context);

// The routine for the file's architecture; null when there is none.
print_routine disassembler(const object_file& file);

}  // namespace marlkit
