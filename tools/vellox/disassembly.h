// Disassembles a file (-d, -D, -S), section by section and from symbol to symbol.
#pragma once

#include "tools/vellox/dump_job.h"

namespace marlkit::vellox {

// An architecture or byte order named on the command line stays with the file afterwards.
void disassemble_file(const dump_job& job);

}  // namespace marlkit::vellox
