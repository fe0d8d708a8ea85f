// Opening an archive with all its members, and putting an edited one in its place.
#pragma once

#include <optional>
#include <string>

#include "tools/kb/archiver_run.h"
#include "tools/kb/member_chain.h"

namespace marlkit::kb {

struct open_archive {
  unique_object_file file;
  member_chain members;
};

// A missing archive is created if the operation alters archives, in the target of `first_file`.
// Otherwise it is reported, and the result is nothing. Other failures are fatal.
[[nodiscard]] std::optional<open_archive> open_inarch(archiver_run& run, const std::string& name,
                                                      std::optional<std::string> first_file = {});

// Appends the members of a recognised archive to the chain. A damaged one is fatal.
void read_members(object_file& archive, member_chain& members);

// Writes the chain to a temporary file and then replaces the archive. A failure is fatal.
void write_archive(archiver_run& run, open_archive archive);

}  // namespace marlkit::kb
