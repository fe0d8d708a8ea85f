// The notes of core files, as several operating systems write them. They give the facts about the
// process, and sections that present its register sets.
#pragma once

#include "objfile/elf/note.h"

namespace marlkit {

struct object_file;

// Notes of unknown kinds are passed over. False for one too short to be what it claims.
[[nodiscard]] bool read_core_note(object_file& file, const elf_note& note);

}  // namespace marlkit
