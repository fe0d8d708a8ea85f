// Checks that the loaded files can be linked into the output.
#pragma once

#include "linker/diagnostics.h"
#include "linker/options.h"

namespace marlkit::vk {

// Every file with a byte order has that of the link, which is the output's, else that of -EB or
// -EL, else that of the first such input. Each file of the other order is reported, and the link
// ends.
void check_input_byte_orders(const link_info_record& info, diagnostics& messages);

// Also merges each compatible file's private data, such as its header flags, into the output.
void check_input_architectures(const linker_options& options, diagnostics& messages);

}  // namespace marlkit::vk
