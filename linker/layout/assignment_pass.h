// The walk that gives symbols and data statements their values once sections have addresses.
#pragma once

#include "linker/script/link_context.h"

namespace marlkit::vk {

void lang_do_assignments(const link_context& link);

}  // namespace marlkit::vk
