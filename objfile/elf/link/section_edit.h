// Input sections that the link rewrites: merged strings and constants, STABS and call frames.
// An editor sets such a section's size and hangs a section_edit on it, which the editor owns.
#pragma once

#include <cstdint>
#include <optional>

#include "objfile/elf/records.h"
#include "objfile/link/link_info.h"
#include "support/bytes.h"

namespace marlkit {

struct section_place {
  section_record* section = nullptr;
  uint64_t offset = 0;
};

class section_edit {
 public:
  virtual ~section_edit() = default;

  // Where a byte of the section as it was read has gone; nothing when it was removed. Only
  // merging moves bytes to another section, and it removes none.
  virtual std::optional<section_place> map_offset(uint64_t offset) const = 0;

  // Writes the section to its place in the output. `contents` are the relocated bytes before
  // editing, and may be used as work space.
  [[nodiscard]] virtual bool write(byte_vector& contents) = 0;
};

// Whether the output file has room for the contents of this input section.
bool has_bytes_in_output(const section_record& section);

// Stores the bytes at the input section's place in its output section.
[[nodiscard]] bool write_at_output_offset(const section_record& section, byte_span bytes);

// Where an offset of a merged section has gone; for any other section, the offset itself.
section_place _oxl_merged_section_offset(section_record& section, uint64_t offset);

// The offset of a relocation after STABS or call-frame editing; nothing when it is to be dropped.
std::optional<uint64_t> _oxl_elf_section_offset(const section_record& section, uint64_t offset);

// The output address of a local symbol in `section`, for a relocation. When it is the symbol of
// a merged section, the addend is changed to lead to the entity's new place, and `section`
// becomes the section that holds it.
uint64_t _oxl_elf_rela_local_sym(const elf_sym_record& symbol, section_record*& section,
                                 elf_rela_record& reloc);

}  // namespace marlkit
