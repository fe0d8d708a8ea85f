#include "tools/vellox/symbolic_context.h"

#include <algorithm>
#include <array>

#include "support/catalogue.h"
#include "support/format.h"

namespace marlkit::vellox {
namespace {

constexpr unsigned shortest_skipped_zeros = 8;
constexpr unsigned shortest_decoded_final_zeros = 3;

}  // namespace

symbolic_context::symbolic_context(const dump_job& job)
    : job_(job), symbols_(job), address_digits_(oxl_sprintf_vma(job.file, 0).size()) {
  flavour = job.file.flavour();
  arch = job.file.arch->arch;
  mach = job.file.arch->mach;
  data_order = display_order = job.file.code_order();
  octets_per_unit = oxl_octets_per_byte(job.file);
  if (job.options.disassembler_options)
    options = *job.options.disassembler_options;
  disassembles_data = job.options.disassemble_all;
  machine_named_by_user = job.options.machine.has_value();
  skip_zeroes = shortest_skipped_zeros;
  skip_zeroes_at_end = shortest_decoded_final_zeros;
}

byte_span symbolic_context::bytes_from(uint64_t address) const {
  // More than any instruction is long.
  static constexpr std::array<uint8_t, 64> zeros{};
  return section->has(CONTENTS) ? disasm_context::bytes_from(address) : zeros;
}

// The sections of an object all start at 0, so there only the current one can be meant.
const symbol_record* symbolic_context::find_symbol_for_address(uint64_t address) const {
  const bool is_inside = address >= section->vma && address - section->vma < section->size;
  return job_.file.has(HAS_RELOC) && is_inside ? symbols_.find_in(*section, address)
                                               : symbols_.find_anywhere(address, *section);
}

bool symbolic_context::symbol_at_address(uint64_t address) const {
  const symbol_record* symbol = find_symbol_for_address(address);
  return symbol && symbol->address() == address;
}

void symbolic_context::print_address(uint64_t address) {
  // A print routine may widen a high address with its sign; symbol values never are.
  address = as_address(address);
  const symbol_record* relocated_by =
      relocation && !symbols_.empty() ? relocation->symbol : nullptr;
  if (relocated_by)
    address += relocated_by->address();
  if (relocated_by && relocated_by->section->is_undefined())
    append_address(text, relocated_by, address);
  else
    append_address(text, find_symbol_for_address(address), address);
}

void symbolic_context::append_own_address(std::string& out, uint64_t address) const {
  append_address(out, symbols_.find_in(*section, address), address);
}

void symbolic_context::append_address(std::string& out, const symbol_record* symbol,
                                      uint64_t address) const {
  const leading_zeros zeros =
      job_.options.prefix_addresses ? leading_zeros::kept : leading_zeros::dropped;
  if (symbols_.empty()) {
    out += "0x";
    print_value(out, address, zeros);
    append_file_offset(out, address);
  } else {
    print_addr_with_sym(out, symbol, address, zeros);
  }
}

void symbolic_context::print_addr_with_sym(std::string& out, const symbol_record* symbol,
                                           uint64_t address, leading_zeros zeros) const {
  print_value(out, address, zeros);
  out += " <";
  if (symbol)
    job_.print_symname(out, *symbol);
  else
    out += section->name;
  const uint64_t base = symbol ? symbol->address() : section->vma;
  if (address != base) {
    out += address < base ? "-0x" : "+0x";
    print_value(out, std::max(address, base) - std::min(address, base), leading_zeros::dropped);
  }
  out += '>';
  append_file_offset(out, address);
}

void symbolic_context::print_value(std::string& out, uint64_t value, leading_zeros zeros) const {
  append_hex(out, as_address(value), zeros == leading_zeros::kept ? address_digits_ : 1);
}

void symbolic_context::append_file_offset(std::string& out, uint64_t address) const {
  if (job_.options.display_file_offsets)
    format_to(out, tr(" (File Offset: 0x%lx)"), section->filepos + (address - section->vma));
}

}  // namespace marlkit::vellox
