// The indexer: rebuilds the symbol index of archives.
#pragma once

#include <span>
#include <string>

#include "tools/kb/archiver_run.h"

namespace marlkit::kb {

// Both return the exit status. `arguments` leaves out the program's name.
int run_indexer(std::span<const std::string> arguments);
int tablix_only(archiver_run& run, const std::string& archive_name);

}  // namespace marlkit::kb
