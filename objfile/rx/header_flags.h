// The processor flags in the header of an RX file: what they mean, merging them and showing them.
#pragma once

#include <cstdint>
#include <string>

#include "objfile/core/object_file.h"

namespace marlkit {

inline constexpr uint32_t E_FLAG_RX_64BIT_DOUBLES = 0x1;
inline constexpr uint32_t E_FLAG_RX_DSP = 0x2;

// What a link does about an input whose doubles or DSP setting differs from those before it.
enum class flag_mismatch { refuse, combine };

void rx_elf_set_private_flags(object_file& file, uint32_t flags);
[[nodiscard]] bool rx_elf_merge_private_oxl_data(const object_file& input, object_file& output,
                                                 flag_mismatch on_mismatch);
void rx_print_header_flags(const object_file& file, std::string& out);

// The machine number that the flags of a file select.
uint64_t rx_machine_from_flags(const object_file& file);

}  // namespace marlkit
