// Copying a member's bytes out of its archive. A failure to read or write is fatal.
#pragma once

#include "objfile/core/object_file.h"
#include "tools/kb/archiver_run.h"

namespace marlkit::kb {

// What the member's header says; fatal when it has none.
file_status member_status(const object_file& member);

void print_contents(const archiver_run& run, object_file& member);

// False, after a message, when the member's name leads out of the working directory.
[[nodiscard]] bool extract_file(archiver_run& run, object_file& member);

}  // namespace marlkit::kb
