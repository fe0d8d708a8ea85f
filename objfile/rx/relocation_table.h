// The descriptions of the RX relocation types, and the ways to find one.
#pragma once

#include <string_view>

#include "objfile/core/relocation.h"
#include "objfile/rx/relocation_types.h"

namespace marlkit {

// The row of any 8-bit type. One without a meaning has its number and nothing else, not even a
// name.
const reloc_kind& rx_reloc_kind(uint32_t type);

// Null when RX has no such relocation. Names are compared without regard to case.
const reloc_kind* rx_reloc_type_lookup(reloc_code code);
const reloc_kind* rx_reloc_name_lookup(std::string_view name);

}  // namespace marlkit
