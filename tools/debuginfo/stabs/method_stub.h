// A stub is a method variant whose type lacks the arguments: they are found, mangled, where the
// physical name belongs.
#pragma once

#include <string_view>

#include "tools/debuginfo/context.h"
#include "tools/debuginfo/stabs/type_tables.h"

namespace marlkit::debuginfo {

struct method_stub {
  std::string_view name;
  optional_name class_tag;
  debug_type class_type;
  debug_type return_type;
};

// Gives the variant its whole physical name and its whole type. Reports what it cannot decode.
[[nodiscard]] bool complete_method_stub(debug_context& context, stab_type_tables& tables,
                                        const method_stub& stub,
                                        debug_method_variant_record& variant);

}  // namespace marlkit::debuginfo
