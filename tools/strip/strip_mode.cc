#include <sys/stat.h>

#include "tools/common/host_files.h"
#include "tools/common/report.h"
#include "tools/strip/file_copy.h"
#include "tools/strip/front_ends.h"
#include "tools/strip/shared_options.h"
#include "tools/strip/usage.h"

namespace marlkit::strip {
namespace {

using enum argument_kind;

constexpr long_option strip_options[] = {
    {"discard-all", none, 'x'},
    {"discard-locals", none, 'X'},
    {"format", required, 'F'},
    {"help", none, 'h'},
    {"info", none, option_info},
    {"input-format", required, 'I'},
    {"input-target", required, 'I'},
    {"keep-file-symbols", none, option_keep_file_symbols},
    {"keep-symbol", required, 'K'},
    {"only-keep-debug", none, option_only_keep_debug},
    {"output-format", required, 'O'},
    {"output-target", required, 'O'},
    {"output-file", required, 'o'},
    {"preserve-dates", none, 'p'},
    {"remove-section", required, 'R'},
    {"strip-all", none, 's'},
    {"strip-debug", none, 'S'},
    {"strip-unneeded", none, option_strip_unneeded},
    {"strip-symbol", required, 'N'},
    {"target", required, 'F'},
    {"verbose", none, 'v'},
    {"version", none, 'V'},
    {"wildcard", none, 'w'},
};

struct strip_command {
  copy_settings settings;
  report_requests reports;
  std::optional<std::string> output_file;
  std::vector<std::string> files;
};

strip_command parse_command(std::span<const std::string> arguments) {
  strip_command command;
  option_parser parser(arguments, "I:O:F:K:N:R:o:sSpdgxXHhVvw", strip_options);
  while (const std::optional<parsed_option> option = parser.next()) {
    switch (option->code) {
      case 's': command.settings.strip_symbols = strip_level::all; break;
      case 'S':
      case 'd': command.settings.strip_symbols = strip_level::debug; break;
      case 'o': command.output_file = *option->argument; break;
      case 'h':
      case 'H': strip_usage(EXIT_SUCCESS);
      default:
        if (!apply_shared_option(*option, command.settings, command.reports))
          strip_usage(EXIT_FAILURE);
    }
  }
  command.files = parser.operands();
  return command;
}

void apply_defaults(copy_settings& settings) {
  if (settings.strip_symbols == strip_level::undefined &&
      settings.discard_locals == locals_level::undefined && settings.strip_specific_htab.empty())
    settings.strip_symbols = strip_level::all;
  if (!settings.output_target)
    settings.output_target = settings.input_target;
}

bool strip_file(copy_settings& settings, const std::string& input, const std::string& output) {
  if (get_file_size(input) < 1)
    return false;
  copy_request request{.input = input, .output = output};
  if (file_status status{}; settings.preserve_dates && stat(input.c_str(), &status) == 0)
    request.dates = status;
  if (names_input(output, input)) {
    request.temporary = make_tempname(output);
    if (!request.temporary) {
      oxl_set_error(library_error::system_call);
      return report_failure({input}, "could not create temporary file to hold stripped copy");
    }
  }
  return carry_out(settings, request);
}

}  // namespace

int strip_main(std::span<const std::string> arguments) {
  strip_command command = parse_command(arguments);
  if (give_reports(command.reports, "strip"))
    return EXIT_SUCCESS;
  apply_defaults(command.settings);
  if (command.files.empty() || (command.output_file && command.files.size() > 1))
    strip_usage(EXIT_FAILURE);

  int status = EXIT_SUCCESS;
  for (const std::string& file : command.files) {
    if (!strip_file(command.settings, file, command.output_file.value_or(file)))
      status = EXIT_FAILURE;
  }
  return status;
}

}  // namespace marlkit::strip
