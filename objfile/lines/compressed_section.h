// Compressed debugging sections (.zdebug_*): "ZLIB", the plain size as a big-endian 64-bit number,
// then one or more zlib streams.
#pragma once

#include "support/bytes.h"

namespace marlkit {

// Replaces `contents` by their plain form. On failure they are left as they were.
[[nodiscard]] bool oxl_uncompress_section_contents(byte_vector& contents);

}  // namespace marlkit
