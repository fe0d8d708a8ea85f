// The 32-bit ELF class: the fields of its stored records, the sizes counted from them, and their
// conversion to and from the records of records.h. `elf_class(file)` gives the instance for a
// file's byte order.
//
// Each conversion takes a pointer to one whole stored record; the caller has checked that it fits.
#pragma once

#include <cstdint>
#include <optional>

#include "objfile/elf/field_cursor.h"
#include "objfile/elf/records.h"
#include "support/bytes.h"

namespace marlkit {

// The stored fields of each record, in their order, from which the sizes below are counted.

// Of a relocation entry. Relocations are read and written one by one in every link, so their swaps
// are inlined here.
namespace elf_reloc_fields {

inline constexpr auto without_addend = [](record_of<elf_rela_record> auto& reloc, auto& fields) {
  fields.u32(reloc.r_offset);
  fields.u32(reloc.r_info);
};

inline constexpr auto with_addend = [](record_of<elf_rela_record> auto& reloc, auto& fields) {
  without_addend(reloc, fields);
  fields.s32(reloc.r_addend);
};

}  // namespace elf_reloc_fields

// Of the others, whose addresses are widened once read.

// Those that follow e_ident.
inline constexpr auto ehdr_fields = [](record_of<elf_ehdr_record> auto& header, auto& fields) {
  fields.u16(header.e_type);
  fields.u16(header.e_machine);
  fields.u32(header.e_version);
  fields.u32(header.e_entry);
  fields.u32(header.e_phoff);
  fields.u32(header.e_shoff);
  fields.u32(header.e_flags);
  fields.u16(header.e_ehsize);
  fields.u16(header.e_phentsize);
  fields.u16(header.e_phnum);
  fields.u16(header.e_shentsize);
  fields.u16(header.e_shnum);
  fields.u16(header.e_shstrndx);
};

inline constexpr auto shdr_fields = [](record_of<elf_shdr_record> auto& header, auto& fields) {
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
};

inline constexpr auto phdr_fields = [](record_of<elf_phdr_record> auto& header, auto& fields) {
  fields.u32(header.p_type);
  fields.u32(header.p_offset);
  fields.u32(header.p_vaddr);
  fields.u32(header.p_paddr);
  fields.u32(header.p_filesz);
  fields.u32(header.p_memsz);
  fields.u32(header.p_flags);
  fields.u32(header.p_align);
};

// A section index of the reserved range, or the escape to the extended index, is stored in 16 bits.
inline constexpr auto symbol_fields = [](record_of<elf_sym_record> auto& symbol, auto& fields) {
  fields.u32(symbol.st_name);
  fields.u32(symbol.st_value);
  fields.u32(symbol.st_size);
  fields.u8(symbol.st_info);
  fields.u8(symbol.st_other);
  fields.u16(symbol.st_shndx);
};

inline constexpr auto dyn_fields = [](record_of<elf_dyn_record> auto& entry, auto& fields) {
  fields.u32(entry.d_tag);
  fields.u32(entry.d_val);
};

struct elf_class_ops {
  static constexpr uint32_t ehdr_size = EI_NIDENT + stored_size_of<elf_ehdr_record>(ehdr_fields);
  static constexpr uint32_t phdr_size = stored_size_of<elf_phdr_record>(phdr_fields);
  static constexpr uint32_t shdr_size = stored_size_of<elf_shdr_record>(shdr_fields);
  static constexpr uint32_t rel_size =
      stored_size_of<elf_rela_record>(elf_reloc_fields::without_addend);
  static constexpr uint32_t rela_size =
      stored_size_of<elf_rela_record>(elf_reloc_fields::with_addend);
  static constexpr uint32_t sym_size = stored_size_of<elf_sym_record>(symbol_fields);
  static constexpr uint32_t dyn_size = stored_size_of<elf_dyn_record>(dyn_fields);
  static constexpr uint32_t hash_entry_size = 4;
  static constexpr uint32_t extended_index_size = 4;
  static constexpr uint32_t versym_size = 2;
  static constexpr uint32_t arch_size = 32;
  static constexpr uint32_t log_file_align = 2;
  static constexpr uint32_t file_align = 1 << log_file_align;
  static constexpr uint8_t elf_class = ELFCLASS32;

  byte_order order = byte_order::little;
  bool sign_extend_vma = false;
  bool zero_p_paddr = false;

  elf_ehdr_record swap_ehdr_in(const uint8_t* in) const;
  // Counts that do not fit are stored in their escape forms; section header 0 holds the true ones.
  void swap_ehdr_out(const elf_ehdr_record& header, uint8_t* out) const;

  elf_shdr_record swap_shdr_in(const uint8_t* in) const;
  void swap_shdr_out(const elf_shdr_record& header, uint8_t* out) const;

  elf_phdr_record swap_phdr_in(const uint8_t* in) const;
  void swap_phdr_out(const elf_phdr_record& header, uint8_t* out) const;

  // `extended_index` is the symbol's entry in the extended index table, or null without such a
  // table. Reading a symbol that needs the entry then fails; writing one is an internal error.
  [[nodiscard]] std::optional<elf_sym_record> swap_symbol_in(const uint8_t* in,
                                                             const uint8_t* extended_index) const;
  void swap_symbol_out(const elf_sym_record& symbol, uint8_t* out, uint8_t* extended_index) const;

  elf_rela_record swap_reloc_in(const uint8_t* in) const {
    return read_fields<elf_rela_record>(in, order, elf_reloc_fields::without_addend);
  }
  void swap_reloc_out(const elf_rela_record& reloc, uint8_t* out) const {
    write_fields(reloc, out, order, elf_reloc_fields::without_addend);
  }

  elf_rela_record swap_reloca_in(const uint8_t* in) const {
    return read_fields<elf_rela_record>(in, order, elf_reloc_fields::with_addend);
  }
  void swap_reloca_out(const elf_rela_record& reloc, uint8_t* out) const {
    write_fields(reloc, out, order, elf_reloc_fields::with_addend);
  }

  // An entry of the relocation section `table`. A reader goes by the size of the entries, which
  // it has checked; a writer has made the type and the size agree.
  elf_rela_record swap_entry_in(const elf_shdr_record& table, const uint8_t* in) const {
    return table.sh_entsize == rela_size ? swap_reloca_in(in) : swap_reloc_in(in);
  }
  void swap_entry_out(const elf_shdr_record& table, const elf_rela_record& reloc,
                      uint8_t* out) const {
    if (table.sh_type == SHT_RELA)
      swap_reloca_out(reloc, out);
    else
      swap_reloc_out(reloc, out);
  }

  elf_dyn_record swap_dyn_in(const uint8_t* in) const;
  void swap_dyn_out(const elf_dyn_record& entry, uint8_t* out) const;

 private:
  uint64_t widen_address(uint32_t stored) const;
};

}  // namespace marlkit
