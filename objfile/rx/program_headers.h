// RX loaders and programmers go by a segment's virtual address, so an RX executable stores the load
// address in both fields. Where a segment runs is then only told by its sections.
#pragma once

#include <span>

#include "objfile/elf/records.h"

namespace marlkit {

void elf32_rx_modify_program_headers(std::span<elf_phdr_record> segments);

// Gives each loadable segment back the address at which it runs, going by the sections that lie in
// its part of the file.
void rx_restore_program_headers(std::span<elf_phdr_record> segments,
                                std::span<const elf_shdr_record> sections);

}  // namespace marlkit
