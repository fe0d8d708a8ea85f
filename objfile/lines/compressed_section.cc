#include "objfile/lines/compressed_section.h"

#define ZLIB_CONST
#include <zlib.h>

#include <limits>
#include <string_view>

#include "support/byte_reader.h"

namespace marlkit {
namespace {

constexpr std::string_view magic = "ZLIB";

// The deflate format cannot do better, so a larger stated size is false.
constexpr uint64_t best_compression_ratio = 1032;

bool inflate_streams(byte_span input, mutable_byte_span output) {
  uint8_t no_output = 0;  // zlib refuses a null buffer, even an empty one
  z_stream stream = {};
  stream.next_in = input.data();
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = output.empty() ? &no_output : output.data();
  stream.avail_out = static_cast<uInt>(output.size());
  if (inflateInit(&stream) != Z_OK)
    return false;
  bool sound = true;
  while (sound && stream.avail_in > 0)
    sound = inflate(&stream, Z_FINISH) == Z_STREAM_END && inflateReset(&stream) == Z_OK;
  return inflateEnd(&stream) == Z_OK && sound && stream.avail_out == 0;
}

}  // namespace

bool oxl_uncompress_section_contents(byte_vector& contents) {
  byte_reader in(contents, byte_order::big);
  const bool has_magic = as_text(in.bytes(magic.size())) == magic;
  const uint64_t size = in.u64();
  if (!has_magic || !in.ok())
    return false;
  if (size > in.remaining() * best_compression_ratio || size > std::numeric_limits<uInt>::max())
    return false;
  byte_vector plain(size);
  if (!inflate_streams(in.bytes(in.remaining()), plain))
    return false;
  contents = std::move(plain);
  return true;
}

}  // namespace marlkit
