#include "objfile/elf/class_ops.h"

#include <algorithm>

#include "objfile/core/error.h"
#include "objfile/elf/field_cursor.h"

namespace marlkit {
namespace {

// What is added to a stored reserved section index to give the library's form of it.
constexpr uint32_t reserved_index_bias = SHN_LORESERVE - stored_shn_loreserve;

}  // namespace

uint64_t elf_class_ops::widen_address(uint32_t stored) const {
  return sign_extend_vma ? static_cast<uint64_t>(int64_t{static_cast<int32_t>(stored)}) : stored;
}

elf_ehdr_record elf_class_ops::swap_ehdr_in(const uint8_t* in) const {
  elf_ehdr_record header = read_fields<elf_ehdr_record>(in + EI_NIDENT, order, ehdr_fields);
  std::copy_n(in, EI_NIDENT, header.e_ident.begin());
  header.e_entry = widen_address(static_cast<uint32_t>(header.e_entry));
  return header;
}

void elf_class_ops::swap_ehdr_out(const elf_ehdr_record& header, uint8_t* out) const {
  elf_ehdr_record stored = header;
  stored.e_phnum = std::min(header.e_phnum, PN_XNUM);
  stored.e_shnum = header.e_shnum < stored_shn_loreserve ? header.e_shnum : 0;
  stored.e_shstrndx =
      header.e_shstrndx < stored_shn_loreserve ? header.e_shstrndx : stored_shn_xindex;
  std::ranges::copy(header.e_ident, out);
  write_fields(stored, out + EI_NIDENT, order, ehdr_fields);
}

elf_shdr_record elf_class_ops::swap_shdr_in(const uint8_t* in) const {
  elf_shdr_record header = read_fields<elf_shdr_record>(in, order, shdr_fields);
  header.sh_addr = widen_address(static_cast<uint32_t>(header.sh_addr));
  return header;
}

void elf_class_ops::swap_shdr_out(const elf_shdr_record& header, uint8_t* out) const {
  write_fields(header, out, order, shdr_fields);
}

elf_phdr_record elf_class_ops::swap_phdr_in(const uint8_t* in) const {
  elf_phdr_record header = read_fields<elf_phdr_record>(in, order, phdr_fields);
  header.p_vaddr = widen_address(static_cast<uint32_t>(header.p_vaddr));
  header.p_paddr = widen_address(static_cast<uint32_t>(header.p_paddr));
  return header;
}

void elf_class_ops::swap_phdr_out(const elf_phdr_record& header, uint8_t* out) const {
  if (!zero_p_paddr)
    return write_fields(header, out, order, phdr_fields);
  elf_phdr_record stored = header;
  stored.p_paddr = 0;
  write_fields(stored, out, order, phdr_fields);
}

std::optional<elf_sym_record> elf_class_ops::swap_symbol_in(const uint8_t* in,
                                                            const uint8_t* extended_index) const {
  elf_sym_record symbol = read_fields<elf_sym_record>(in, order, symbol_fields);
  symbol.st_value = widen_address(static_cast<uint32_t>(symbol.st_value));
  if (symbol.st_shndx == stored_shn_xindex) {
    if (!extended_index)
      return std::nullopt;
    symbol.st_shndx = load<uint32_t>(extended_index, order);
  } else if (symbol.st_shndx >= stored_shn_loreserve) {
    symbol.st_shndx += reserved_index_bias;
  }
  return symbol;
}

void elf_class_ops::swap_symbol_out(const elf_sym_record& symbol, uint8_t* out,
                                    uint8_t* extended_index) const {
  const uint32_t index = symbol.st_shndx;
  if (index < stored_shn_loreserve || index >= SHN_LORESERVE)
    return write_fields(symbol, out, order, symbol_fields);

  if (!extended_index)
    _oxl_abort();
  store<uint32_t>(extended_index, index, order);
  elf_sym_record stored = symbol;
  stored.st_shndx = stored_shn_xindex;
  write_fields(stored, out, order, symbol_fields);
}

elf_dyn_record elf_class_ops::swap_dyn_in(const uint8_t* in) const {
  return read_fields<elf_dyn_record>(in, order, dyn_fields);
}

void elf_class_ops::swap_dyn_out(const elf_dyn_record& entry, uint8_t* out) const {
  write_fields(entry, out, order, dyn_fields);
}

}  // namespace marlkit
