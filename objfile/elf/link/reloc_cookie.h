// An input section's relocations together with the symbols that they name, for the phases that
// ask what a relocation refers to without applying it.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "objfile/elf/records.h"
#include "objfile/link/link_info.h"

namespace marlkit {

// What a relocation names: a global entry, a local symbol, or neither.
struct reloc_target {
  link_hash_entry* entry = nullptr;
  const elf_sym_record* local = nullptr;
};

class reloc_cookie {
 public:
  // Nothing when the symbols or the relocations cannot be read. Relocations that no pass holds
  // are read for the cookie alone: reading them again in the final link costs less than holding
  // those of every section until then.
  [[nodiscard]] static std::optional<reloc_cookie> for_section(link_info_record& info,
                                                               section_record& section);

  // A copy could point into the original's storage.
  reloc_cookie(reloc_cookie&&) = default;
  reloc_cookie& operator=(reloc_cookie&&) = default;

  std::span<const elf_rela_record> relocs() const { return relocs_; }

  reloc_target target_of(const elf_rela_record& reloc) const;

  // The section that holds the symbol, a common one included; null when there is none.
  section_record* section_of(const elf_rela_record& reloc) const;

  // Whether the relocation has been cleared or names a symbol of a discarded section.
  bool names_deleted_symbol(const elf_rela_record& reloc) const;

  // The same for the first relocation at an offset; false without one. Offsets must be asked
  // for in ascending order.
  bool reloc_symbol_deleted_p(uint64_t offset);

 private:
  explicit reloc_cookie(object_file& file) : file_(&file) {}

  object_file* file_;
  std::span<const elf_sym_record> locals_;
  std::vector<elf_rela_record> unheld_relocs_;
  std::span<const elf_rela_record> relocs_;
  size_t position_ = 0;
};

}  // namespace marlkit
