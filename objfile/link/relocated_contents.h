// Reads a section with its relocations applied, inside a link or outside one.
#pragma once

#include <optional>

#include "objfile/link/link_info.h"
#include "support/bytes.h"

namespace marlkit {

// Fills `contents`, which must hold the larger of the section's size and raw size, through the
// target of the section's file. `symbols` are that file's, with their final values. In a
// relocatable link the relocations are also carried over to the output section.
[[nodiscard]] bool oxl_get_relocated_section_contents(link_info_record& info,
                                                      section_record& section,
                                                      mutable_byte_span contents,
                                                      symbol_span symbols);

// That operation by means of the generic relocation engine.
[[nodiscard]] bool oxl_generic_get_relocated_section_contents(link_info_record& info,
                                                              section_record& section,
                                                              mutable_byte_span contents,
                                                              symbol_span symbols);

// The contents of a section of a relocatable object as if the file were linked alone, with each
// section at its own address. Other sections come as they are stored. Without `symbols` the
// file's symbol table is read.
std::optional<byte_vector> oxl_simple_get_relocated_section_contents(object_file& file,
                                                                     section_record& section,
                                                                     symbol_span symbols = {});

}  // namespace marlkit
