// Finding out what a file is by letting the targets try it in turn.
#pragma once

#include "objfile/core/object_file.h"

namespace marlkit {

// On success the file is filled in and has its target; on failure it is as it was.
[[nodiscard]] bool oxl_check_format(object_file& file, object_format format);

// The same; when the error is "File format is ambiguous", `matching` names the candidates.
[[nodiscard]] bool oxl_check_format_matches(object_file& file, object_format format,
                                            std::vector<std::string_view>& matching);

}  // namespace marlkit
