// Reading a file's symbol tables, and printing them (-t, -T).
#pragma once

#include "tools/vellox/dump_job.h"

namespace marlkit::vellox {

// Fills in the tables that the job's options need. A failure to read one is fatal.
void load_symbols(dump_job& job);

void dump_symbols(const dump_job& job, symbol_table_kind kind);

}  // namespace marlkit::vellox
