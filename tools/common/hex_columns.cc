/*
 * Appends one line's hex digits and pads a short line with two blanks for each byte that it lacks.
 */
#include "tools/common/hex_columns.h"

#include "support/format.h"

namespace marlkit {
namespace {

constexpr size_t hex_group_bytes = 4;

}  // namespace

void append_hex_columns(std::string& line, byte_span bytes, uint64_t offset) {
  for (size_t i = 0; i < hex_line_bytes; ++i) {
    if (i < bytes.size())
      append_hex(line, bytes[i], 2);
    else
      line += "  ";
    // With offset 2 the blanks follow columns 1, 5, 9 and 13. Any sixteen successive offsets hold
    // four multiples of four, so the width stays 36.
    if ((offset + i + 1) % hex_group_bytes == 0)
      line += ' ';
  }
}

}  // namespace marlkit
