/*
 * Default behaviour of an emulation, which a platform can override step by step. The steps act on
 * the shared link state: after_parse asks for the entry symbol, set_output_arch prepares the
 * output file, and the allocation steps and finish tidy up sections. Work on excluded sections is
 * skipped for relocatable output.
 */
#include "linker/emulation/emulation.h"

#include <cstdlib>

#include "linker/layout/entry_point.h"
#include "linker/layout/section_layout.h"
#include "objfile/elf/services.h"
#include "objfile/link/excluded_sections.h"

namespace marlkit::vk {

std::string vk_emulation_ops::choose_target() const {
  // A variable that is set but empty still counts as a choice; the default applies only when it is
  // not set.
  const char* from_environment = std::getenv("ZEPTARGET");
  return std::string(from_environment ? from_environment : default_target());
}

void vk_emulation_ops::syslib(std::string_view) {
  link_.messages.info_msg("%S SYSLIB ignored\n");
}

void vk_emulation_ops::hll(std::optional<std::string_view>) {
  link_.messages.info_msg("%S HLL ignored\n");
}

// The entry symbol may have to come out of an archive.
void vk_emulation_ops::after_parse() {
  const link_script& script = link_.script;
  if (!script.entry_symbol)
    return;
  // An entry from the command line is wanted unless it is a number: 0x1000 is an address and has
  // no symbol to look for. An entry from the script is wanted only for an executable.
  const bool is_wanted =
      script.entry_from_cmdline ? !numeric_entry(*script.entry_symbol) : link_.info().executable;
  if (is_wanted)
    link_.builder.add_undef(*script.entry_symbol);
}

void vk_emulation_ops::set_output_arch() {
  const linker_options& options = link_.options;
  object_file& output = link_.output();
  if (!oxl_set_arch_mach(output, options.output_architecture, options.output_machine))
    link_.messages.fatal("%P%F:%s: can not set architecture: %E\n", output.file_name);
  oxl_emul_set_maxpagesize(link_.script.output_target, options.config.max_page_size);
  oxl_emul_set_commonpagesize(link_.script.output_target, options.config.common_page_size);
}

void vk_emulation_ops::before_allocation() {
  if (!link_.info().relocatable)
    strip_excluded_output_sections(link_, sections_);
}

void vk_emulation_ops::after_allocation() {
  lang_relax_sections(link_, false);
}

void vk_emulation_ops::finish() {
  if (!link_.info().relocatable)
    _oxl_fix_excluded_sec_syms(link_.output(), link_.info());
}

}  // namespace marlkit::vk
