// Links to the image formats. An image holds what the memory is to hold, so for a big-endian RX its
// code is stored in reversed words, as that of an ELF executable is.
#pragma once

#include "objfile/elf/link/elf_link_backend.h"

namespace marlkit {

// When it does, the output's code sections must start and end at word boundaries.
bool rx_link_reverses_code(const link_info_record& link);

[[nodiscard]] bool rx_final_link_to_image(object_file& output, link_info_record& link,
                                          elf_link_backend& backend);

}  // namespace marlkit
