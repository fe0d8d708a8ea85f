// The command line of the copier.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "tools/strip/settings.h"
#include "tools/strip/shared_options.h"

namespace marlkit::strip {

struct copy_command {
  copy_settings settings;
  report_requests reports;
  bool change_warnings = true;
  bool has_empty_symbol_list = false;  // which fails the run
  std::vector<std::string> operands;
};

// A bad option or argument ends the process.
copy_command parse_copy_options(std::span<const std::string> arguments);

}  // namespace marlkit::strip
