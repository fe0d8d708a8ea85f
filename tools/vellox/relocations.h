// The relocation tables (-r, -R), when they are not shown within a disassembly.
#pragma once

#include "tools/vellox/dump_job.h"

namespace marlkit::vellox {

void dump_relocs_in_section(const dump_job& job, section_record& section);
void dump_dynamic_relocs(const dump_job& job);

}  // namespace marlkit::vellox
