// Reads a librarian script and runs it line by line.
#pragma once

#include "tools/kb/archiver_run.h"

namespace marlkit::kb {

// Reads the standard input up to END or its end, and returns the exit status.
int mri_emul(archiver_run& run);

}  // namespace marlkit::kb
