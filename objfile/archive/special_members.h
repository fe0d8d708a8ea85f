// Reading the members that may open an archive: the symbol index, in any of its layouts, and the
// table of long names. Each reader looks at the first-member position and moves it past what it
// finds; it succeeds when there is nothing of its kind.
#pragma once

#include "objfile/core/object_file.h"

namespace marlkit {

[[nodiscard]] bool oxl_slurp_armap(object_file& archive);
// For archives whose "/" member is a BSD index with a 16-bit count and the strings first.
[[nodiscard]] bool oxl_slurp_bsd_armap_f2(object_file& archive);

[[nodiscard]] bool _oxl_slurp_extended_name_table(object_file& archive);

}  // namespace marlkit
