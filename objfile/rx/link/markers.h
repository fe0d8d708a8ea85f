// The R_RX_OV_RELAX relocations, by which the assembler points out the instructions that the linker
// may shorten and the padding that it may change. A marker's addend is a set of fields.
#pragma once

#include <span>
#include <vector>

#include "objfile/elf/records.h"
#include "objfile/rx/link/shrinking_section.h"
#include "objfile/rx/relocation_types.h"

namespace marlkit {

inline bool is_marker(const elf_rela_record& reloc, int64_t flags) {
  return reloc.type() == R_RX_OV_RELAX && (reloc.r_addend & flags) != 0;
}

// By offset; at one offset the starts of padding come first, then its ends, then all else.
void sort_for_relaxation(std::span<elf_rela_record> relocs);

struct section_alignments {
  struct start {
    elf_rela_record* marker;
    size_t point;
  };

  std::vector<alignment_point> points;
  std::vector<start> starts;  // The start markers that lie where their point's padding begins.
};

// The relocations must be sorted.
section_alignments find_alignments(std::span<elf_rela_record> relocs, uint64_t section_size);

}  // namespace marlkit
