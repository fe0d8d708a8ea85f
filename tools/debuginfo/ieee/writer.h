// Writes a model as IEEE-695 debugging records.
#pragma once

#include <optional>

#include "objfile/core/object_file.h"
#include "support/bytes.h"
#include "tools/debuginfo/context.h"
#include "tools/debuginfo/ieee/module.h"

namespace marlkit::debuginfo {

// Nothing after a report of what the format cannot hold.
[[nodiscard]] std::optional<byte_vector> write_ieee_records(debug_context& context,
                                                            const ieee_module& output);

// Puts the records, if there are any, into a new section ".debug".
[[nodiscard]] bool write_ieee_debugging_info(object_file& output, debug_context& context);

}  // namespace marlkit::debuginfo
