// Rebuilds an ELF file from its image in the memory of another process or device.
#pragma once

#include <cstdint>
#include <functional>

#include "objfile/core/object_file.h"

namespace marlkit {

// Fills the buffer from an address; false, with the reason in errno, when it cannot.
using memory_reader = std::function<bool(uint64_t address, mutable_byte_span buffer)>;

struct remote_image {
  unique_object_file file;  // in memory, open for reading, not yet recognised
  uint64_t load_base = 0;   // how far the image lies from the addresses in its headers
};

// The image has its file header at `header_address`, and the ELF target of `template_file`.
[[nodiscard]] std::optional<remote_image> oxl_elf_oxl_from_remote_memory(
    const object_file& template_file, uint64_t header_address, const memory_reader& read_memory);

}  // namespace marlkit
