// Writes a model as STABS: the images of a ".stab" and a ".stabstr" section.
#pragma once

#include <optional>
#include <string_view>

#include "support/bytes.h"
#include "tools/debuginfo/context.h"

namespace marlkit::debuginfo {

struct stab_images {
  byte_vector entries;
  byte_vector strings;
};

// All units become source files of one unit, which is named after the output file.
[[nodiscard]] std::optional<stab_images> write_stabs_in_sections_debugging_info(
    debug_context& context, std::string_view output_name, byte_order order);

}  // namespace marlkit::debuginfo
