// Checksums and message digests.
#pragma once

#include <memory>

#include "support/bytes.h"

namespace marlkit {

// The CRC-32 of IEEE 802.3. Start with 0.
uint32_t update_crc32(uint32_t crc, byte_span bytes);

class digest {
 public:
  virtual ~digest() = default;
  virtual void update(byte_span bytes) = 0;
  virtual byte_vector finish() = 0;
};

inline constexpr size_t md5_size = 16;
inline constexpr size_t sha1_size = 20;

std::unique_ptr<digest> make_md5();
std::unique_ptr<digest> make_sha1();

}  // namespace marlkit
