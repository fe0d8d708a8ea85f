// What the RX back end remembers during one link. The link's record owns it.
#pragma once

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/elf/records.h"
#include "objfile/link/link_info.h"
#include "objfile/rx/link/field.h"
#include "objfile/rx/link/relocation_stack.h"

namespace marlkit {

inline constexpr std::string_view rx_gp_symbol = "__gp";
inline constexpr std::string_view rx_rom_start_symbol = "_start";
inline constexpr std::string_view rx_ram_start_symbol = "__datastart";

// Relaxation judges an operand while addresses still move. Mostly the shortened relocation notices
// when the value has since outgrown its field; where it cannot, the range is noted here.
struct rx_operand_assumption {
  section_record* section;
  std::vector<elf_rela_record> run;
  rx_value_range range;
};

// The symbols that move when a code section shrinks.
struct rx_section_symbols {
  std::vector<elf_sym_record*> locals;
  std::vector<elf_link_hash_entry*> globals;
};

struct rx_link_state : link_backend_state {
  // A run may leave entries behind, which the next one finds.
  rx_stack stack;

  // Each is looked up, and if need be reported as undefined, once.
  std::optional<uint64_t> gp;
  std::optional<uint64_t> rom_start;
  std::optional<uint64_t> ram_start;

  std::vector<rx_operand_assumption> assumptions;
  // Filled for all sections of a file at once.
  std::unordered_set<const object_file*> indexed_files;
  std::unordered_map<const section_record*, rx_section_symbols> section_symbols;
};

}  // namespace marlkit
