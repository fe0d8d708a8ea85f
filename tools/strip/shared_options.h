// The options that mean the same to the stripper and to the copier.
#pragma once

#include "support/options.h"
#include "tools/strip/settings.h"

namespace marlkit::strip {

enum shared_option_code {
  option_info = first_long_only_code,
  option_keep_file_symbols,
  option_only_keep_debug,
  option_strip_unneeded,
  first_own_option_code,
};

// What a command line asks for in place of a copy.
struct report_requests {
  bool show_info = false;
  bool show_version = false;
};

// False when the option is not one of them.
[[nodiscard]] bool apply_shared_option(const parsed_option& option, copy_settings& settings,
                                       report_requests& requests);

// Gives the reports asked for; true when there is nothing else to do. A version report exits.
[[nodiscard]] bool give_reports(const report_requests& requests, std::string_view program);

}  // namespace marlkit::strip
