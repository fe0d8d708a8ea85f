/*
 * Gathers the start-up, version, usage and argument parsing that tools share. Values that cannot
 * be used end the program through `fatal`, so a caller that gets a result back need not check it.
 */
#include "tools/common/command_line.h"

#include "objfile/core/target_choice.h"
#include "objfile/targets/registry.h"
#include "support/ascii.h"
#include "support/catalogue.h"
#include "support/settings.h"
#include "tools/common/report.h"

namespace marlkit {

std::vector<std::string> start_tool(int argc, char** argv) {
  std::vector<std::string> arguments = start_program(argc, argv, "marlkit");
  oxl_init();
  set_default_oxl_target();
  return arguments;
}

void set_default_oxl_target() {
  if (!oxl_set_default_target(settings::triplet))
    fatal("can't set OXL default target to `%s': %s", settings::triplet, oxl_errmsg());
}

void print_version(std::string_view program) {
  print("ZEP %s %s\n", program, settings::version_text);
  put(tr(settings::notice));
  xexit(EXIT_SUCCESS);
}

void end_usage(FILE* stream, int status, bug_line line) {
  // A usage text printed because of an error has a nonzero status and goes without the line about
  // bugs.
  if (status == EXIT_SUCCESS)
    print_to(
        stream,
        line == bug_line::with_full_stop ? tr("Report bugs to %s.\n") : tr("Report bugs to %s\n"),
        settings::bug_address);
  xexit(status);
}

uint64_t parse_vma(std::string_view text, std::string_view option) {
  const parsed_number<uint64_t> number = parse_unsigned(text, 0);
  // The number has to take up the whole text. For "12z" the parse stops after 2 of 3 characters,
  // so the option is refused rather than read as 12.
  if (number.length != text.size())
    fatal("%s: bad number: %s", option, text);
  return number.value;
}

demangling_style parse_demangling_style(std::string_view name) {
  const std::optional<demangling_style> style = cplus_demangle_name_to_style(name);
  if (!style)
    fatal("unknown demangling style `%s'", name);
  return *style;
}

}  // namespace marlkit
