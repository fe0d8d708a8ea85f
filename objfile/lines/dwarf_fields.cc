#include "objfile/lines/dwarf_fields.h"

#include <algorithm>

#include "objfile/lines/dwarf.h"

namespace marlkit {
namespace {

initial_length unit_extent(const byte_reader& in, uint64_t length, unsigned offset_size) {
  return {.length = length,
          .offset_size = offset_size,
          .end = in.offset() + std::min<uint64_t>(length, in.remaining()),
          .fits = in.ok() && length <= in.remaining()};
}

}  // namespace

initial_length read_initial_length(byte_reader& in) {
  const uint32_t length = in.u32();
  if (length != dwarf_64_bit_escape)
    return unit_extent(in, length, 4);
  const uint64_t wide_length = in.u64();
  return unit_extent(in, wide_length, 8);
}

initial_length read_initial_length_or_wide(byte_reader& in) {
  const initial_length first = read_initial_length(in);
  if (first.length != 0 || first.offset_size == 8)
    return first;
  const uint32_t length = in.u32();
  return unit_extent(in, length, 8);
}

byte_span read_clipped_block(byte_reader& in, uint64_t length) {
  return in.sub_reader(length).data();
}

}  // namespace marlkit
