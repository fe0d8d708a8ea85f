// The archiver's command line: a key of letters, then the archive and the files.
#pragma once

#include <span>
#include <string>

namespace marlkit::kb {

// Returns the exit status. `arguments` leaves out the program's name.
int run_archiver(std::span<const std::string> arguments);

}  // namespace marlkit::kb
