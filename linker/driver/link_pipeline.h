// The course of a link from its finished statement tree to an output that is ready to be written.
#pragma once

#include "linker/driver/link_job.h"

namespace marlkit::vk {

void lang_process(link_job& job);

}  // namespace marlkit::vk
