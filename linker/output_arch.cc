/*
 * Sets the output's architecture and machine from the library's entry for a name.
 */
#include "linker/output_arch.h"

namespace marlkit::vk {

void vkfile_set_output_arch(linker_options& options, diagnostics& messages, std::string_view name,
                            architecture fallback) {
  if (const arch_record* found = oxl_scan_arch(name)) {
    options.output_architecture = found->arch;
    options.output_machine = found->mach;
  } else if (fallback != architecture::unknown) {
    // The fallback brings no machine with it, so `output_machine` keeps the value it had.
    options.output_architecture = fallback;
  } else {
    messages.fatal("%P%F: cannot represent machine `%s'\n", name);
  }
}

}  // namespace marlkit::vk
