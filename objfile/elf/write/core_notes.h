// Building the notes of a core file. Each operation appends one note to a buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "support/bytes.h"

namespace marlkit {

struct object_file;

void elfcore_write_note(const object_file& file, byte_vector& notes,
                        std::optional<std::string_view> name, uint32_t type, byte_span data);

// The note for the register set that a section such as ".reg2" presents; false for any other name.
[[nodiscard]] bool elfcore_write_register_note(const object_file& file, byte_vector& notes,
                                               std::string_view section_name, byte_span data);

}  // namespace marlkit
