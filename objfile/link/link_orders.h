// Carries out link orders by means that suit any output format.
#pragma once

#include "objfile/link/link_info.h"

namespace marlkit {

// Stores bytes in an output section. When an image holds the section's contents in memory they go
// only there, and whoever set that up writes the section once it is complete.
[[nodiscard]] bool store_in_output(section_record& output_section, byte_span bytes,
                                   uint64_t offset);

// Writes the order's fill bytes, or its input section with the relocations applied. The input's
// symbols first get their final values.
[[nodiscard]] bool _oxl_default_link_order(link_info_record& info, section_record& output_section,
                                           const link_order& order);

// The same for an input section whose file's symbols have their final values already.
[[nodiscard]] bool default_indirect_link_order(link_info_record& info, section_record& input);

// Stores an addend in the field of a relocation order, for a kind that keeps it there.
[[nodiscard]] bool store_addend_in_place(link_info_record& info, section_record& output_section,
                                         const link_order& order, const reloc_kind& kind,
                                         int64_t addend);

size_t _oxl_count_link_order_relocs(const section_record& output_section);

}  // namespace marlkit
