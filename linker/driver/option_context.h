// What an option acts on, and the state that lasts only while the command line is read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "linker/driver/link_job.h"

namespace marlkit::vk {

struct option_context {
  link_job& job;
  linker_options& options;
  diagnostics& messages;

  bool letters_follow = false;  // The present option is a letter in the middle of its argument.
  unsigned open_groups = 0;
  report_method default_report = report_error;
  std::string default_directories = {};
};

using option_argument = std::optional<std::string_view>;
using option_action = void(option_context& context, option_argument argument);

}  // namespace marlkit::vk
