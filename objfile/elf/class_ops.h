// The 32-bit ELF class: the sizes of its stored records, and their conversion to and from the
// records of records.h. `elf_class(file)` gives the instance for a file's byte order.
//
// Each conversion takes a pointer to one whole stored record; the caller has checked that it fits.
#pragma once

#include <cstdint>
#include <optional>

#include "objfile/elf/field_cursor.h"
#include "objfile/elf/records.h"
#include "support/bytes.h"

namespace marlkit {

// The stored fields of a relocation entry, in their order. Relocations are read and written one by
// one in every link, so their lists are here, where the swaps are inlined.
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

struct elf_class_ops {
  static constexpr uint32_t ehdr_size = 52;
  static constexpr uint32_t phdr_size = 32;
  static constexpr uint32_t shdr_size = 40;
  static constexpr uint32_t rel_size = 8;
  static constexpr uint32_t rela_size = 12;
  static constexpr uint32_t sym_size = 16;
  static constexpr uint32_t dyn_size = 8;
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
