// Recognising ELF objects and core files for the file's current target, and reading their headers.
// After a refusal the caller undoes what was put into the file.
#pragma once

#include <cstdint>

#include "objfile/core/object_file.h"
#include "objfile/elf/records.h"

namespace marlkit {

[[nodiscard]] bool oxl_elf32_object_p(object_file& file);
[[nodiscard]] bool oxl_elf32_core_file_p(object_file& file);

// Whether a file header has the magic number, the 32-bit class and the given byte order.
bool has_elf32_identity(const elf_ehdr_record& header, byte_order order);

}  // namespace marlkit
