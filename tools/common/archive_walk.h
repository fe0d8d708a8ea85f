// Visits the members of an archive without holding more than two of them at a time.
#pragma once

#include <functional>

#include "objfile/core/object_file.h"

namespace marlkit {

// False, with the library's error set, when the walk failed before the archive's end.
[[nodiscard]] bool for_each_member(object_file& archive,
                                   const std::function<void(object_file&)>& visit);

}  // namespace marlkit
