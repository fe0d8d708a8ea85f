// The relocation sections of a link's output. Global symbols are written last, so a relocation
// against one gets its symbol index at the end.
#pragma once

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/elf/records.h"

namespace marlkit {

class output_relocations {
 public:
  explicit output_relocations(link_info_record& info) : info_(info) {}

  // An output section's relocations go to its primary header, of the kind that the section uses
  // (with addends or without), or to a second one of the other kind, which it has only when its
  // inputs have both.
  enum header_choice : uint8_t { primary, second };

  // Before layout: sets each output section's `reloc_count` and RELOC flag, and makes the second
  // header of one that needs it. Fails when an input claims more relocations than its file has
  // room for.
  [[nodiscard]] bool count();
  // After layout: gives the relocation sections their sizes and file positions.
  void allocate();

  // The output header for each of an input section's two headers: the one with the same entry
  // size. None, with a message, when there is no such header.
  [[nodiscard]] std::optional<std::array<header_choice, 2>> headers_for(
      const section_record& input) const;

  // Whether the output section's header keeps an addend in each entry.
  bool keeps_addends(const section_record& output_section, header_choice header) const;

  // With an entry, the relocation's own symbol index does not count.
  void add(const section_record& output_section, header_choice header, const elf_rela_record& reloc,
           elf_link_hash_entry* entry);
  [[nodiscard]] bool add_link_order(section_record& output_section, const link_order& order);

  // Once all symbols have their indexes: makes the bytes that are written when the file is closed.
  void finish();

 private:
  struct pending_reloc {
    elf_rela_record reloc;
    const elf_link_hash_entry* entry = nullptr;
  };
  // Of one output section, by header.
  struct section_relocs {
    std::array<uint64_t, 2> counts{};
    std::array<std::vector<pending_reloc>, 2> pending;
  };

  void count_input(const section_record& output_section, const section_record& input,
                   std::array<uint64_t, 2>& counts) const;

  link_info_record& info_;
  std::unordered_map<const section_record*, section_relocs> by_section_;
};

}  // namespace marlkit
