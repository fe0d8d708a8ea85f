// Reading notes: an object's build id, and the process state that core files keep in them.
#pragma once

#include <cstdint>

#include "support/bytes.h"

namespace marlkit {

struct object_file;

// Walks the notes in `contents`, which lie at `file_offset`. True when all were understood.
[[nodiscard]] bool elf_parse_notes(object_file& file, byte_span contents, uint64_t file_offset);

}  // namespace marlkit
