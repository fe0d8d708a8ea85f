// Gives the sections their relocations: those for the fixups that are left, and behind them those
// that the source asked for with .reloc.
#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "assembler/layout/object_writer.h"

namespace marlkit::qs {

class relocation_writer {
 public:
  explicit relocation_writer(const write_out& job) : job_(job) {}

  // Once the symbols are resolved, but before the symbol table is finished.
  void resolve_explicit_relocs();
  // Once the symbol table is frozen, and fix_segments has counted the fixups left. The sections
  // are those of the output, in its order.
  void write_relocs(std::span<section_info* const> sections);

 private:
  struct explicit_reloc {
    reloc_record record;
    source_place place;
  };

  // A symbol with a plain value, and an offset from it.
  struct anchored {
    asm_symbol& symbol;
    uint64_t offset;
  };

  std::optional<anchored> anchor(asm_symbol& symbol);
  void resolve_explicit(const reloc_list_entry& entry);
  void finish_section(const section_info& whole, reloc_vector& relocs);
  void append_explicit(const section_info& whole, reloc_vector& relocs);
  void install(section_record& section, reloc_record& reloc, const frag& fragment,
               source_place place);

  const write_out& job_;
  std::unordered_map<const section_record*, std::vector<explicit_reloc>> explicit_;  // newest first
};

}  // namespace marlkit::qs
