// The records of an ELF file in their widened, host-order form. class_ops.h converts them to and
// from the bytes of a file.
#pragma once

#include <array>
#include <cstdint>

#include "objfile/elf/constants.h"
#include "support/bytes.h"

namespace marlkit {

struct section_record;

struct elf_ehdr_record {
  std::array<uint8_t, EI_NIDENT> e_ident{};
  uint64_t e_entry = 0;
  uint64_t e_phoff = 0;
  uint64_t e_shoff = 0;
  uint64_t e_version = 0;
  uint64_t e_flags = 0;
  uint16_t e_type = 0;
  uint16_t e_machine = 0;
  uint32_t e_ehsize = 0;
  uint32_t e_phentsize = 0;
  uint32_t e_phnum = 0;
  uint32_t e_shentsize = 0;
  uint32_t e_shnum = 0;
  uint32_t e_shstrndx = 0;
};

// The sh_offset of an output section that is given its place later.
inline constexpr int64_t unplaced_offset = -1;

struct elf_shdr_record {
  uint32_t sh_name = 0;
  uint32_t sh_type = SHT_NULL;
  uint64_t sh_flags = 0;
  uint64_t sh_addr = 0;
  int64_t sh_offset = 0;
  uint64_t sh_size = 0;
  uint32_t sh_link = 0;
  uint32_t sh_info = 0;
  uint64_t sh_addralign = 0;
  uint64_t sh_entsize = 0;

  // The section made from this header, if any.
  section_record* section = nullptr;
  // The section's bytes once read or built, in the file's arena. An output's are written when the
  // file is closed.
  mutable_byte_span contents{};

  uint64_t entry_count() const { return sh_entsize == 0 ? 0 : sh_size / sh_entsize; }
  bool holds_relocations() const { return sh_type == SHT_REL || sh_type == SHT_RELA; }
  bool holds_symbols() const { return sh_type == SHT_SYMTAB || sh_type == SHT_DYNSYM; }
  // Thread-local space without contents takes no room in an ordinary segment.
  bool is_tls_nobits() const { return sh_type == SHT_NOBITS && (sh_flags & SHF_TLS); }
};

struct elf_phdr_record {
  uint64_t p_type = PT_NULL;
  uint64_t p_flags = 0;
  uint64_t p_offset = 0;
  uint64_t p_vaddr = 0;
  uint64_t p_paddr = 0;
  uint64_t p_filesz = 0;
  uint64_t p_memsz = 0;
  uint64_t p_align = 0;
};

constexpr uint8_t elf_symbol_info(uint8_t binding, uint8_t type) {
  return static_cast<uint8_t>(binding << 4 | (type & 0xf));
}

struct elf_sym_record {
  uint64_t st_value = 0;  // for a common symbol, its alignment
  uint64_t st_size = 0;
  uint32_t st_name = 0;
  uint8_t st_info = 0;
  uint8_t st_other = 0;
  uint32_t st_shndx = SHN_UNDEF;

  uint8_t binding() const { return st_info >> 4; }
  uint8_t type() const { return st_info & 0xf; }
  uint8_t visibility() const { return st_other & visibility_mask; }
};

// A relocation type has eight bits.
inline constexpr uint32_t elf_reloc_type_limit = 256;

constexpr uint64_t elf_reloc_info(uint64_t symbol_index, uint32_t type) {
  return symbol_index << 8 | (type & 0xff);
}

// A relocation of either kind; one from a REL section has addend 0.
struct elf_rela_record {
  uint64_t r_offset = 0;
  uint64_t r_info = 0;
  int64_t r_addend = 0;

  uint32_t symbol_index() const { return static_cast<uint32_t>(r_info >> 8); }
  uint32_t type() const { return r_info & 0xff; }
};

struct elf_dyn_record {
  uint64_t d_tag = DT_NULL;
  uint64_t d_val = 0;
};

}  // namespace marlkit
