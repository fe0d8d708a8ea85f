// What a CPU's back end gives the ELF final link. Its relaxation is its target's `relax_section`,
// which edits the data held by input_data.h; what it remembers during a link lives in
// `link_info_record::backend`.
#pragma once

#include <span>

#include "objfile/elf/records.h"
#include "objfile/link/link_info.h"
#include "support/bytes.h"

namespace marlkit {

// An input section that is about to be written.
struct elf_relocation_job {
  link_info_record& info;
  section_record& section;
  mutable_byte_span contents;
  std::span<elf_rela_record> relocs;
  std::span<const elf_sym_record> local_symbols;
  // The section of each local symbol. In a file that mixes its symbols, null for a global one.
  std::span<section_record* const> local_sections;
};

class elf_link_backend {
 public:
  virtual ~elf_link_backend() = default;

  // Applies the relocations to the contents or, in a relocatable link, adjusts the relocations.
  // Every global symbol that they name is known to have an entry (see `elf_link_entry_of`).
  [[nodiscard]] virtual bool relocate_section(const elf_relocation_job& job) = 0;
};

// Writes the output of a link whose sections have their final sizes and addresses.
[[nodiscard]] bool oxl_elf_final_link(object_file& output, link_info_record& info,
                                      elf_link_backend& backend);

// The same for an output of an image format: it gets the bytes that an ELF file would.
[[nodiscard]] bool elf_final_link_to_image(object_file& output, link_info_record& info,
                                           elf_link_backend& backend);

}  // namespace marlkit
