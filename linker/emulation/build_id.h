// The note that identifies an ELF output by a digest of its contents, or by given or random bytes.
#pragma once

#include "linker/diagnostics.h"
#include "objfile/link/link_info.h"

namespace marlkit::vk {

// When --build-id was given, adds the note's section to the first input and has it filled in once
// the rest of the output has been written.
void add_build_id_note(link_info_record& info, diagnostics& messages);

}  // namespace marlkit::vk
