// STABS entries as they are stored (-G).
#pragma once

#include "tools/vellox/dump_job.h"

namespace marlkit::vellox {

void dump_stabs(const dump_job& job);

}  // namespace marlkit::vellox
