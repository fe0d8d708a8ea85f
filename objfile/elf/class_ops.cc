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
  elf_ehdr_record header;
  std::copy_n(in, EI_NIDENT, header.e_ident.begin());
  field_reader fields(in + EI_NIDENT, order);
  header.e_type = fields.u16();
  header.e_machine = fields.u16();
  header.e_version = fields.u32();
  header.e_entry = widen_address(fields.u32());
  header.e_phoff = fields.u32();
  header.e_shoff = fields.u32();
  header.e_flags = fields.u32();
  header.e_ehsize = fields.u16();
  header.e_phentsize = fields.u16();
  header.e_phnum = fields.u16();
  header.e_shentsize = fields.u16();
  header.e_shnum = fields.u16();
  header.e_shstrndx = fields.u16();
  return header;
}

void elf_class_ops::swap_ehdr_out(const elf_ehdr_record& header, uint8_t* out) const {
  std::ranges::copy(header.e_ident, out);
  field_writer fields(out + EI_NIDENT, order);
  fields.u16(header.e_type);
  fields.u16(header.e_machine);
  fields.u32(header.e_version);
  fields.u32(header.e_entry);
  fields.u32(header.e_phoff);
  fields.u32(header.e_shoff);
  fields.u32(header.e_flags);
  fields.u16(header.e_ehsize);
  fields.u16(header.e_phentsize);
  fields.u16(std::min(header.e_phnum, PN_XNUM));
  fields.u16(header.e_shentsize);
  fields.u16(header.e_shnum < stored_shn_loreserve ? header.e_shnum : 0);
  fields.u16(header.e_shstrndx < stored_shn_loreserve ? header.e_shstrndx : stored_shn_xindex);
}

elf_shdr_record elf_class_ops::swap_shdr_in(const uint8_t* in) const {
  field_reader fields(in, order);
  return {.sh_name = fields.u32(),
          .sh_type = fields.u32(),
          .sh_flags = fields.u32(),
          .sh_addr = widen_address(fields.u32()),
          .sh_offset = fields.u32(),
          .sh_size = fields.u32(),
          .sh_link = fields.u32(),
          .sh_info = fields.u32(),
          .sh_addralign = fields.u32(),
          .sh_entsize = fields.u32()};
}

void elf_class_ops::swap_shdr_out(const elf_shdr_record& header, uint8_t* out) const {
  field_writer fields(out, order);
  fields.u32(header.sh_name);
  fields.u32(header.sh_type);
  fields.u32(header.sh_flags);
  fields.u32(header.sh_addr);
  fields.u32(header.sh_offset);
  fields.u32(header.sh_size);
  fields.u32(header.sh_link);
  fields.u32(header.sh_info);
  fields.u32(header.sh_addralign);
  fields.u32(header.sh_entsize);
}

elf_phdr_record elf_class_ops::swap_phdr_in(const uint8_t* in) const {
  field_reader fields(in, order);
  elf_phdr_record header;
  header.p_type = fields.u32();
  header.p_offset = fields.u32();
  header.p_vaddr = widen_address(fields.u32());
  header.p_paddr = widen_address(fields.u32());
  header.p_filesz = fields.u32();
  header.p_memsz = fields.u32();
  header.p_flags = fields.u32();
  header.p_align = fields.u32();
  return header;
}

void elf_class_ops::swap_phdr_out(const elf_phdr_record& header, uint8_t* out) const {
  field_writer fields(out, order);
  fields.u32(header.p_type);
  fields.u32(header.p_offset);
  fields.u32(header.p_vaddr);
  fields.u32(zero_p_paddr ? 0 : header.p_paddr);
  fields.u32(header.p_filesz);
  fields.u32(header.p_memsz);
  fields.u32(header.p_flags);
  fields.u32(header.p_align);
}

std::optional<elf_sym_record> elf_class_ops::swap_symbol_in(const uint8_t* in,
                                                            const uint8_t* extended_index) const {
  field_reader fields(in, order);
  elf_sym_record symbol;
  symbol.st_name = fields.u32();
  symbol.st_value = widen_address(fields.u32());
  symbol.st_size = fields.u32();
  symbol.st_info = fields.u8();
  symbol.st_other = fields.u8();
  symbol.st_shndx = fields.u16();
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
  uint32_t index = symbol.st_shndx;
  if (index >= stored_shn_loreserve && index < SHN_LORESERVE) {
    if (!extended_index)
      _oxl_abort();
    store<uint32_t>(extended_index, index, order);
    index = stored_shn_xindex;
  }
  field_writer fields(out, order);
  fields.u32(symbol.st_name);
  fields.u32(symbol.st_value);
  fields.u32(symbol.st_size);
  fields.u8(symbol.st_info);
  fields.u8(symbol.st_other);
  fields.u16(index);
}

elf_dyn_record elf_class_ops::swap_dyn_in(const uint8_t* in) const {
  field_reader fields(in, order);
  return {.d_tag = fields.u32(), .d_val = fields.u32()};
}

void elf_class_ops::swap_dyn_out(const elf_dyn_record& entry, uint8_t* out) const {
  field_writer fields(out, order);
  fields.u32(entry.d_tag);
  fields.u32(entry.d_val);
}

}  // namespace marlkit
