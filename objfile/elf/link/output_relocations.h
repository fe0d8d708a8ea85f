// The relocation sections of a link's output. Global symbols are written last, so a relocation
// against one gets its symbol index at the end.
#pragma once

#include <unordered_map>
#include <vector>

#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/elf/records.h"

namespace marlkit {

class output_relocations {
 public:
  explicit output_relocations(link_info_record& info) : info_(info) {}

  // Before layout: sets each output section's `reloc_count` and RELOC flag. Fails when an input
  // claims more relocations than its file has room for.
  [[nodiscard]] bool count();
  // After layout: gives the relocation sections their sizes and file positions.
  void allocate();

  // An output section has relocations of one kind, with addends or without.
  [[nodiscard]] bool check_kind(const section_record& input) const;

  // With an entry, the relocation's own symbol index does not count.
  void add(const section_record& output_section, const elf_rela_record& reloc,
           elf_link_hash_entry* entry);
  [[nodiscard]] bool add_link_order(section_record& output_section, const link_order& order);

  // Once all symbols have their indexes: makes the bytes that are written when the file is closed.
  void finish();

 private:
  struct pending_reloc {
    elf_rela_record reloc;
    const elf_link_hash_entry* entry = nullptr;
  };

  link_info_record& info_;
  std::unordered_map<const section_record*, std::vector<pending_reloc>> by_section_;
};

}  // namespace marlkit
