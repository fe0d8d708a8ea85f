// Carries one ELF input into the output: its local symbols, and each of its sections relocated.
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
  output_symbol_table& symbols;
  output_relocations& relocations;

  // Output groups whose signature is a global symbol, which has no index yet.
  std::vector<std::pair<section_record*, const elf_link_hash_entry*>> global_signatures = {};

  // Reused from section to section.
  byte_vector contents = {};
  std::vector<elf_rela_record> relocs = {};
};

// Takes the sections that have their `linker_mark` set.
[[nodiscard]] bool elf_link_input_oxl(elf_final_link_state& state, object_file& file);

}  // namespace marlkit
