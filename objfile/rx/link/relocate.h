// The two ways by which an RX section reaches the relocator: from the ELF final link, with ELF
// symbols, and from any other link or a read of debugging information, with canonical ones.
#pragma once

#include "objfile/elf/link/elf_link_backend.h"

namespace marlkit {

[[nodiscard]] bool rx_elf_relocate_section(const elf_relocation_job& job);

// Reads the section into `contents` and relocates it for good.
[[nodiscard]] bool rx_get_relocated_section_contents(link_info_record& link,
                                                     section_record& section,
                                                     mutable_byte_span contents,
                                                     symbol_span symbols);

// The ELF final link, with RX relocations, to an ELF file or an image.
[[nodiscard]] bool rx_final_link(object_file& output, link_info_record& link);

}  // namespace marlkit
