// The hex part of a line of a dump of bytes: sixteen bytes in groups of four, with blanks for those
// that a short last line lacks, so that what follows always starts in the same column.
#pragma once

#include <cstdint>
#include <string>

#include "support/bytes.h"

namespace marlkit {

inline constexpr size_t hex_line_bytes = 16;

// The groups go by `offset`, where the first of `bytes` lies in what is dumped, not by the column.
void append_hex_columns(std::string& line, byte_span bytes, uint64_t offset);

}  // namespace marlkit
