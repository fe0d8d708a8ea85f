// Reads the debugging sections of an object for a line lookup.
#pragma once

#include <optional>

#include "objfile/core/object_file.h"

namespace marlkit {

// The section relocated as if no link had placed the file. A lookup keeps what it reads, and a link
// may ask both before and after its layout, so only the file's own addresses stay valid.
[[nodiscard]] std::optional<byte_vector> read_unlinked_contents(object_file& file,
                                                                section_record& section,
                                                                symbol_span symbols);

}  // namespace marlkit
