#include <sys/stat.h>

#include <cerrno>

#include "tools/common/host_files.h"
#include "tools/common/report.h"
#include "tools/strip/copy_options.h"
#include "tools/strip/file_copy.h"
#include "tools/strip/front_ends.h"
#include "tools/strip/pe_arguments.h"
#include "tools/strip/section_arguments.h"
#include "tools/strip/usage.h"

namespace marlkit::strip {
namespace {

void resolve_efi_name(std::optional<std::string>& target, const char* unknown_message) {
  if (!target)
    return;
  const std::optional<std::string> converted = convert_efi_target(*target);
  if (!converted)
    fatal(unknown_message, *target);
  target = converted;
}

void apply_defaults(copy_settings& settings) {
  if (settings.strip_symbols == strip_level::undefined &&
      settings.discard_locals == locals_level::undefined)
    settings.strip_symbols = strip_level::none;
  if (!settings.output_target)
    settings.output_target = settings.input_target;
  resolve_efi_name(settings.input_target, "unknown input EFI target: %s");
  resolve_efi_name(settings.output_target, "unknown output EFI target: %s");
}

copy_request make_request(const copy_command& command) {
  copy_request request{.input = command.operands.front(), .output = command.operands.back()};
  if (command.settings.preserve_dates &&
      stat(request.input.c_str(), &request.dates.emplace()) != 0) {
    fatal("warning: could not locate '%s'.  System error message: %s", request.input,
          xstrerror(errno));
  }
  if (names_input(request.output, request.input)) {
    request.temporary = make_tempname(request.output);
    if (!request.temporary) {
      fatal("warning: could not create temporary file whilst copying '%s', (error: %s)",
            request.input, xstrerror(errno));
    }
  }
  return request;
}

}  // namespace

int copy_main(std::span<const std::string> arguments) {
  copy_command command = parse_copy_options(arguments);
  const int status = command.has_empty_symbol_list ? EXIT_FAILURE : EXIT_SUCCESS;
  if (give_reports(command.reports, "corvex"))
    return status;

  copy_settings& settings = command.settings;
  if (settings.copy_byte && *settings.copy_byte >= settings.interleave)
    fatal("byte number must be less than interleave");
  if (command.operands.empty() || command.operands.size() > 2)
    copy_usage(EXIT_FAILURE);
  apply_defaults(settings);
  if (status != EXIT_SUCCESS)
    return status;

  const bool copied = carry_out(settings, make_request(command));
  if (command.change_warnings)
    report_unused_changes(settings);
  return copied ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace marlkit::strip
