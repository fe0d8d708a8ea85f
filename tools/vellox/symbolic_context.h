// The dumper's disassembler context: it shows addresses by the symbols that they are near.
#pragma once

#include <string>

#include "opcodes/disasm_context.h"
#include "tools/vellox/dump_job.h"
#include "tools/vellox/sorted_symbols.h"

namespace marlkit::vellox {

enum class leading_zeros { kept, dropped };

// Its `section` must be set before an address is printed.
class symbolic_context : public disasm_context {
 public:
  explicit symbolic_context(const dump_job& job);

  // A section that stores nothing reads as zeros, and needs no buffer.
  byte_span bytes_from(uint64_t address) const override;
  void print_address(uint64_t address) override;
  bool symbol_at_address(uint64_t address) const override;

  const sorted_symbols& symbols() const { return symbols_; }
  size_t address_digits() const { return address_digits_; }
  // The value cut to the width of the file's addresses.
  uint64_t as_address(uint64_t value) const { return value & low_bits(4 * address_digits_); }

  // The address with which a line begins under --prefix-addresses.
  void append_own_address(std::string& out, uint64_t address) const;
  // "address <symbol+offset>". Without a symbol the section stands in.
  void print_addr_with_sym(std::string& out, const symbol_record* symbol, uint64_t address,
                           leading_zeros zeros) const;
  void print_value(std::string& out, uint64_t value, leading_zeros zeros) const;

 private:
  const symbol_record* find_symbol_for_address(uint64_t address) const;
  void append_address(std::string& out, const symbol_record* symbol, uint64_t address) const;
  void append_file_offset(std::string& out, uint64_t address) const;

  const dump_job& job_;
  sorted_symbols symbols_;
  size_t address_digits_;
};

}  // namespace marlkit::vellox
