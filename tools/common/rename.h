// Puts a finished temporary file in the place of another, so that the other's identity survives.
#pragma once

#include <string>

#include "objfile/core/file_io.h"

namespace marlkit {

// Renames `from` over `to` and restores the mode and owner; where that would break a link or get
// round a missing write permission, copies the bytes instead, keeping the old dates if asked.
// Failures are reported here. Afterwards `from` is gone, unless a copy failed part-way and it is
// the only good version left: so the caller must not remove it, not even on failure.
[[nodiscard]] bool smart_rename(const std::string& from, const std::string& to,
                                bool preserve_dates);

// Sets the access and modification times, in whole seconds. A failure is reported.
void set_times(const std::string& path, const file_status& status);

}  // namespace marlkit
