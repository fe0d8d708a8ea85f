#include "tools/strip/shared_options.h"

#include "tools/common/command_line.h"
#include "tools/common/target_lists.h"
#include "tools/strip/section_arguments.h"

namespace marlkit::strip {

bool apply_shared_option(const parsed_option& option, copy_settings& settings,
                         report_requests& requests) {
  const std::string_view argument = option.argument.value_or("");
  switch (option.code) {
    case 'I': settings.input_target = argument; break;
    case 'O': settings.output_target = argument; break;
    case 'F': settings.input_target = settings.output_target = argument; break;
    case 'K': settings.keep_specific_htab.emplace(argument); break;
    case 'N': settings.strip_specific_htab.emplace(argument); break;
    case 'R': remove_section(settings, argument); break;
    case 'g': settings.strip_symbols = strip_level::debug; break;
    case 'x': settings.discard_locals = locals_level::all; break;
    case 'X': settings.discard_locals = locals_level::compiler_generated; break;
    case 'p': settings.preserve_dates = true; break;
    case 'v': settings.verbose = true; break;
    case 'w': settings.wildcard = true; break;
    case 'V': requests.show_version = true; break;
    case option_info: requests.show_info = true; break;
    case option_keep_file_symbols: settings.keep_file_symbols = true; break;
    case option_only_keep_debug: settings.strip_symbols = strip_level::non_debug; break;
    case option_strip_unneeded: settings.strip_symbols = strip_level::unneeded; break;
    default: return false;
  }
  return true;
}

bool give_reports(const report_requests& requests, std::string_view program) {
  if (requests.show_info)
    display_info();
  else if (requests.show_version)
    print_version(program);
  return requests.show_info;
}

}  // namespace marlkit::strip
