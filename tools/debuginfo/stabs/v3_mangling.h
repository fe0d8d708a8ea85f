// The argument types of a function whose name is mangled in the version-3 scheme ("_Z...").
#pragma once

#include <optional>
#include <string_view>

#include "tools/debuginfo/context.h"
#include "tools/debuginfo/stabs/type_tables.h"

namespace marlkit::debuginfo {

// Works on the demangled text. Classes become tags, which bind to the STABS definitions.
// Reports a name or a type that it cannot convert.
[[nodiscard]] std::optional<debug_argument_list> demangle_v3_arguments(debug_context& context,
                                                                       stab_type_tables& tables,
                                                                       std::string_view physname);

}  // namespace marlkit::debuginfo
