/*
 * Supplies what text images share: the choice of architecture and the printing of symbols.
 */
#include "objfile/image/image_target.h"

#include "support/format.h"

namespace marlkit {

bool text_image_target::set_arch_mach(object_file& file, architecture arch, uint64_t mach) const {
  return set_image_arch_mach(file, arch, mach);
}

void text_image_target::print_symbol(object_file& file, std::string& out,
                                     const symbol_record& symbol, symbol_print_style style) const {
  if (style == symbol_print_style::name) {
    out += symbol.name;
  } else {
    oxl_print_symbol_vandf(file, out, symbol);
    // Section names shorter than five characters are padded on the right.
    format_to(out, " %-5s %s", symbol.section->name, symbol.name);
  }
}

bool set_image_arch_mach(object_file& file, architecture arch, uint64_t mach) {
  // Only a known architecture goes through the default handling; for the unknown one `mach` is
  // ignored.
  if (arch != architecture::unknown)
    return oxl_default_set_arch_mach(file, arch, mach);
  file.arch = &unknown_architecture;
  return true;
}

}  // namespace marlkit
