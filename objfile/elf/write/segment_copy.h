// The segment map of a copied file, derived from the input's program headers.
#pragma once

#include <span>
#include <vector>

#include "objfile/core/object_file.h"
#include "objfile/elf/records.h"
#include "objfile/elf/segment_entry.h"

namespace marlkit {

// The input's segments as they are when nothing that they cover has changed; else rewritten.
std::vector<elf_segment_entry> copy_segment_map(const object_file& input,
                                                const object_file& output);

// Rebuilds the input's segments around output sections that were removed, moved or resized.
std::vector<elf_segment_entry> rewrite_segment_map(const object_file& input,
                                                   const object_file& output);

// Some linkers leave all physical addresses 0, and then they mean nothing.
bool has_physical_addresses(std::span<const elf_phdr_record> segments);

// Begins the entry for each of an input's segments in turn, with what does not depend on sections.
class segment_entry_maker {
 public:
  explicit segment_entry_maker(const elf_ehdr_record& header) : header_(header) {}

  elf_segment_entry entry_for(const elf_phdr_record& segment);

 private:
  const elf_ehdr_record& header_;
  bool program_headers_are_loaded_ = false;
};

}  // namespace marlkit
