// What a link keeps with each ELF input file and section. Only link/ and the back ends use it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "objfile/elf/records.h"
#include "support/arena.h"
#include "support/bytes.h"

namespace marlkit {

class section_edit;
struct link_hash_entry;

// What tells whether two link-once sections define the same symbol.
struct symbol_buffer_entry {
  std::string_view name;
  uint8_t info = 0;
  uint8_t other = 0;

  auto operator<=>(const symbol_buffer_entry&) const = default;
};

// A file's symbols by section index, each section's sorted.
using elf_symbol_buffer = std::unordered_map<uint32_t, std::vector<symbol_buffer_entry>>;

struct elf_file_link_data {
  // The entry of each global symbol; null for one that the link passed over.
  std::vector<link_hash_entry*> sym_hashes;
  std::optional<std::vector<elf_sym_record>> local_symbols;
  std::optional<elf_symbol_buffer> symbol_buffer;
  // For each local symbol its count of GOT references, and later its offset in the GOT.
  std::vector<int64_t> local_got;
};

// What a link has read of a section and keeps for a later pass.
struct elf_section_held_data {
  std::optional<std::vector<elf_rela_record>> relocs;
  std::optional<byte_vector> contents;
};

struct elf_section_link_data {
  // Made on first need, in the section's arena: most sections, and every section of a file being
  // written, never hold any.
  elf_section_held_data* held = nullptr;
  section_edit* sec_info = nullptr;  // of the kind that the section's `info_kind` tells

  elf_section_held_data& hold(arena& storage) {
    if (!held)
      held = storage.make<elf_section_held_data>();
    return *held;
  }
};

}  // namespace marlkit
