// The final link of every output format that has none of its own.
#pragma once

#include "objfile/link/link_info.h"

namespace marlkit {

// Gives the output its symbols and carries out the link orders of all its sections.
[[nodiscard]] bool _oxl_generic_final_link(object_file& output, link_info_record& info);

}  // namespace marlkit
