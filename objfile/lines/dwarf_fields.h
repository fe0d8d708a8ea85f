// Fields that recur throughout DWARF sections. The line lookup and the dumper both read them.
#pragma once

#include <cstdint>

#include "support/byte_reader.h"
#include "support/bytes.h"

namespace marlkit {

// The length that begins a unit, and what follows from it.
struct initial_length {
  uint64_t length = 0;
  unsigned offset_size = 4;  // 8 in the 64-bit format
  size_t end = 0;            // where the unit ends, or the data if that is sooner
  bool fits = false;         // whether all of the unit is there
};

initial_length read_initial_length(byte_reader& in);

// As above, but a first word of 0 is the top half of a 64-bit length: the form that 64-bit units
// had before DWARF 3.
initial_length read_initial_length_or_wide(byte_reader& in);

// A block that runs past the end of the data ends there.
byte_span read_clipped_block(byte_reader& in, uint64_t length);

}  // namespace marlkit
