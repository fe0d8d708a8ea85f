// What the image formats have in common: no headers, no relocations, no byte order of their own.
#pragma once

#include "objfile/core/object_file.h"
#include "objfile/link/generic_target.h"

namespace marlkit {

inline constexpr object_flags text_image_file_flags =
    HAS_RELOC | EXEC_P | HAS_LINENO | HAS_DEBUG | HAS_SYMS | HAS_LOCALS | WP_TEXT | D_PAGED;
inline constexpr section_flags text_image_section_flags =
    ALLOC | LOAD | RELOC | CODE | DATA | ROM | CONTENTS;

// Of a section that was read from data records.
inline constexpr section_flags loaded_section_flags = ALLOC | LOAD | CONTENTS;

// A format of text records that can be read, written and linked. An archive of it can be made,
// but neither it nor a member of this format can be written, for want of long names and headers.
class text_image_target : public generic_target {
 public:
  using generic_target::generic_target;

  bool set_arch_mach(object_file& file, architecture arch, uint64_t mach) const override;
  bool stores_plain_contents() const override { return false; }
  void print_symbol(object_file& file, std::string& out, const symbol_record& symbol,
                    symbol_print_style style) const override;
};

// An image is for any architecture, the unknown one included.
[[nodiscard]] bool set_image_arch_mach(object_file& file, architecture arch, uint64_t mach);

}  // namespace marlkit
