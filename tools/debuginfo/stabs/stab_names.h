// The printable names of STABS entry types.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace marlkit {

// "FUN" for 0x24; nothing for a code that has no name.
std::optional<std::string_view> oxl_get_stab_name(unsigned type);

// The type column of a listing of entries, six wide: the name, or "HdrSym" for the header that
// opens a unit, or else the number.
std::string stab_type_column(unsigned type);

}  // namespace marlkit
