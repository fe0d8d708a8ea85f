// Carries the inputs into the output: their local symbols, and each of their sections relocated.
#pragma once

#include <utility>
#include <vector>

#include "objfile/elf/link/elf_link_backend.h"
#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/elf/link/output_relocations.h"
#include "objfile/elf/link/output_symbol_table.h"

namespace marlkit {

// What the inputs of one final link share.
struct elf_final_link_state {
  link_info_record& info;
  elf_link_backend& backend;
  // Both null for an image.
  output_symbol_table* symbols = nullptr;
  output_relocations* relocations = nullptr;

  // Output groups whose signature is a global symbol, which has no index yet.
  std::vector<std::pair<section_record*, const elf_link_hash_entry*>> global_signatures = {};

  // Reused from section to section.
  byte_vector contents = {};
  std::vector<elf_rela_record> relocs = {};
};

// Writes the contents of all output sections. An ELF input is linked as a whole, when the first of
// its sections comes up.
[[nodiscard]] bool carry_out_link_orders(elf_final_link_state& state);

}  // namespace marlkit
