#include "support/digest.h"

#include <md5.h>
#include <sha1.h>
#include <zlib.h>

namespace marlkit {
namespace {

template <class Context, auto Init, auto Update, auto Final, size_t Size>
class library_digest : public digest {
 public:
  library_digest() { Init(&context_); }

  void update(byte_span bytes) override {
    if (!bytes.empty())
      Update(&context_, bytes.data(), bytes.size());
  }

  byte_vector finish() override {
    byte_vector result(Size);
    Final(result.data(), &context_);
    return result;
  }

 private:
  Context context_{};
};

}  // namespace

uint32_t update_crc32(uint32_t crc, byte_span bytes) {
  // zlib takes a null buffer as a request for the initial value.
  return bytes.empty() ? crc : static_cast<uint32_t>(crc32_z(crc, bytes.data(), bytes.size()));
}

std::unique_ptr<digest> make_md5() {
  return std::make_unique<library_digest<MD5_CTX, MD5Init, MD5Update, MD5Final, md5_size>>();
}

std::unique_ptr<digest> make_sha1() {
  return std::make_unique<library_digest<SHA1_CTX, SHA1Init, SHA1Update, SHA1Final, sha1_size>>();
}

}  // namespace marlkit
