// A big-endian RX fetches instructions in 32-bit words, so an executable for it stores each aligned
// word of its code reversed. These operations hide that: callers see the bytes in their order.
#pragma once

#include <cstdint>

#include "objfile/core/object_file.h"

namespace marlkit {

inline constexpr uint64_t rx_code_word_size = 4;

void rx_reverse_words(mutable_byte_span words);

bool rx_stores_reversed_words(const object_file& file, const section_record& section);

// For such sections. Every word that the range touches must lie wholly inside the section.
[[nodiscard]] bool rx_get_reversed_contents(object_file& file, const section_record& section,
                                            mutable_byte_span buffer, uint64_t offset);
[[nodiscard]] bool rx_set_reversed_contents(object_file& file, section_record& section,
                                            byte_span data, uint64_t offset);

}  // namespace marlkit
