// Reads the debugging records of an IEEE-695 module. The first bad record is reported and ends the
// reading; what was recorded until then stays in the model.
#pragma once

#include "support/bytes.h"
#include "tools/debuginfo/context.h"
#include "tools/debuginfo/ieee/module.h"

namespace marlkit::debuginfo {

[[nodiscard]] bool parse_ieee(debug_context& context, const ieee_module& source, byte_span records);

}  // namespace marlkit::debuginfo
