// Rebuilds one object or core file in an output that is open, and that the caller then closes.
// The output borrows the input's symbols, so the input must stay open until then.
#pragma once

#include "tools/strip/settings.h"

namespace marlkit::strip {

enum class copy_result {
  copied,
  unsuitable,  // this input cannot be rebuilt in this output
  failed,
};

// Opens a file to copy an object into; null on failure.
[[nodiscard]] unique_object_file open_output(const copy_settings& settings, const std::string& name,
                                             std::string_view target);

// Whatever goes wrong is reported.
[[nodiscard]] copy_result copy_object(copy_settings& settings, object_file& input,
                                      object_file& output);

}  // namespace marlkit::strip
