// The printable names of STABS entry types.
#pragma once

#include <optional>
#include <string_view>

namespace marlkit {

// "FUN" for 0x24; nothing for a code that has no name.
std::optional<std::string_view> oxl_get_stab_name(unsigned type);

}  // namespace marlkit
