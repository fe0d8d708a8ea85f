/*
 * Handles the options that print something or turn on extra reporting. The two help handlers and
 * print_version_and_exit end the process themselves, while the others return so that the link can
 * go on with the settings they leave in the context. The version handlers build on one another:
 * be_verbose runs print_version_and_emulations, which starts with print_version, so a change to
 * the first line shows up in all of them.
 */
#include <cstdlib>

#include "linker/driver/option_actions.h"
#include "linker/driver/usage.h"
#include "linker/emulation/emulation_list.h"
#include "support/catalogue.h"
#include "support/format.h"
#include "support/program.h"
#include "support/settings.h"

namespace marlkit::vk::option_actions {

void print_help(option_context& context, option_argument) {
  print_usage(context.messages.program_name());
  xexit(EXIT_SUCCESS);
}

void print_target_help(option_context&, option_argument) {
  vkemul_list_emulation_options(stdout);
  xexit(EXIT_SUCCESS);
}

void print_version(option_context& context, option_argument) {
  print(tr("ZEP vk %s\n"), settings::version_text);
  context.options.version_printed = true;
}

void print_version_and_exit(option_context& context, option_argument argument) {
  print_version(context, argument);
  put(tr(settings::notice));
  xexit(EXIT_SUCCESS);
}

void print_version_and_emulations(option_context& context, option_argument argument) {
  print_version(context, argument);
  put(tr("  Supported emulations:\n"));
  for (std::string_view name : vkemul_names())
    print("   %s\n", name);
}

void be_verbose(option_context& context, option_argument argument) {
  print_version_and_emulations(context, argument);
  context.options.trace_file_tries = true;
  context.options.report_every_overflow = true;
}

void print_map(option_context& context, option_argument) {
  context.options.config.map_file_name.emplace("-");
}

void request_cross_references(option_context& context, option_argument) {
  context.options.command_line.cref = true;
  context.options.link_info.notice_all = true;
}

void enable_demangling(option_context& context, option_argument style_name) {
  context.options.demangling = true;
  // Without an argument, demangling is on and a style chosen earlier stays as it is.
  if (!style_name)
    return;
  std::optional<demangling_style> style = cplus_demangle_name_to_style(*style_name);
  // The dereference after this test relies on fatal not returning for an unknown name.
  if (!style)
    context.messages.fatal("%F%P: unknown demangling style `%s'", *style_name);
  context.options.demangle_style = *style;
}

}  // namespace marlkit::vk::option_actions
