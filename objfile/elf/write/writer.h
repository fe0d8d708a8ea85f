// Puts an ELF file on disk: section contents as they come, and the tables and headers at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "objfile/elf/records.h"
#include "support/bytes.h"

namespace marlkit {

struct object_file;

// The first call fixes the layout of the file.
[[nodiscard]] bool _oxl_elf_set_section_contents(object_file& file, section_record& section,
                                                 byte_span data, uint64_t offset);

// Completes an object or a core file, and then runs its `after_write` operation.
[[nodiscard]] bool _oxl_elf_write_object_contents(object_file& file);

// Feeds a digest with the headers, their file offsets zeroed, and with every section's bytes, which
// are read back from the file where they are not in memory.
[[nodiscard]] bool oxl_elf32_checksum_contents(object_file& file,
                                               const std::function<void(byte_span)>& process);

}  // namespace marlkit
