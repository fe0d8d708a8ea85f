#include "linker/driver/command_line.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "linker/driver/option_actions.h"
#include "linker/driver/option_table.h"
#include "linker/emulation/emulation_list.h"
#include "support/ascii.h"

namespace marlkit::vk {
namespace {

// Compiler drivers pass these processor options along; they name no emulation.
constexpr std::string_view processor_options[] = {"-mips1",    "-mips2",  "-mips3",    "-mips4",
                                                  "-mips5",    "-mips32", "-mips32r2", "-mips64",
                                                  "-mips64r2", "-m486"};

// A long option's code tells its row of the table.
struct parser_tables {
  std::string short_options = "-";  // Has operands returned in their place among the options.
  std::vector<long_option> long_options;
  std::vector<long_option> two_dash_options;
};

parser_tables make_parser_tables(const vk_emulation_ops& emulation) {
  parser_tables tables;
  int code = first_long_only_code;
  for (const vk_option& row : vk_options()) {
    if (row.letter) {
      tables.short_options += row.letter;
      if (row.argument != argument_kind::none)
        tables.short_options += row.argument == argument_kind::required ? ":" : "::";
    }
    if (row.long_name) {
      bool exact = row.style == dash_style::exactly_two_dashes;
      (exact ? tables.two_dash_options : tables.long_options)
          .push_back({row.long_name, row.argument, code});
    }
    ++code;
  }
  tables.short_options += emulation.short_options();
  std::ranges::copy(emulation.long_options(), std::back_inserter(tables.long_options));
  return tables;
}

const vk_option* option_of(int code) {
  std::span<const vk_option> rows = vk_options();
  if (size_t row = code - first_long_only_code; row < rows.size())
    return &rows[row];
  auto found = std::ranges::find(rows, code, &vk_option::letter);
  return found == rows.end() ? nullptr : &*found;
}

// Spells out the two forms that the option parser would misread: -G without a size, and -lNAME,
// which could pass for the start of a long option.
std::vector<std::string> disambiguated(std::span<const std::string> written) {
  std::vector<std::string> arguments(written.begin(), written.end());
  for (size_t i = 1; i < arguments.size(); ++i) {
    std::string& argument = arguments[i];
    if (argument == "-G" && (i + 1 == arguments.size() || !is_digit(arguments[i + 1][0])))
      argument = "--shared";
    else if (argument.starts_with("-l") && argument != "-l")
      argument.replace(0, 2, "--library=");
  }
  return arguments;
}

void apply_option(option_context& context, const parsed_option& option) {
  if (context.job.emulation->handle_option(option))
    return;
  if (option.code == operand_code)
    context.job.builder.add_input_file(*option.argument, input_file_kind::plain_file);
  else if (const vk_option* row = option_of(option.code))
    row->action(context, option.argument);
  else
    context.messages.fatal("%P%F: use the --help option for usage information\n");
}

void read_options(option_context& context, std::span<const std::string> arguments) {
  parser_tables tables = make_parser_tables(*context.job.emulation);
  option_parser parser(arguments, tables.short_options, tables.long_options,
                       long_option_style::one_or_two_dashes);
  parser.report_errors(false);
  while (true) {
    size_t start = parser.position();
    std::optional<parsed_option> option = parser.next();
    // The options that want exactly two dashes are tried only when the others know no such name.
    if (option && option->code == bad_option_code && arguments[start].starts_with("--")) {
      parser.set_position(start);
      option = parser.next(tables.two_dash_options, long_option_style::two_dashes);
    }
    if (!option)
      break;
    if (option->code == bad_option_code)
      context.messages.einfo("%P: unrecognized option '%s'\n", arguments[start]);
    context.letters_follow = parser.position() == start;
    apply_option(context, *option);
  }
  for (const std::string& name : parser.operands())
    context.job.builder.add_input_file(name, input_file_kind::plain_file);
}

void add_default_directories(search_path& path, std::string_view list) {
  while (!list.empty()) {
    std::string_view directory = list.substr(0, list.find(':'));
    if (!directory.empty())
      path.add_library_path(directory, directory_source::command_line);
    list.remove_prefix(std::min(directory.size() + 1, list.size()));
  }
}

}  // namespace

void refuse_sysroot(std::span<const std::string> arguments, diagnostics& messages) {
  constexpr std::string_view option = "--sysroot=";
  auto given = std::ranges::find_if(
      arguments, [&](const std::string& argument) { return argument.starts_with(option); });
  if (given != arguments.end() && *given != option)
    messages.fatal("%P%F: this linker was not configured to use sysroots\n");
}

std::string emulation_name(std::span<const std::string> arguments, diagnostics& messages) {
  const char* from_environment = std::getenv("VKEMULATION");
  std::string name(from_environment ? from_environment : default_emulation_name);
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "-m") {
      if (++i == arguments.size())
        messages.fatal("%P%F: missing argument to -m\n");
      name = arguments[i];
    } else if (argument.starts_with("-m") && std::ranges::count(processor_options, argument) == 0) {
      name = argument.substr(2);
    }
  }
  return name;
}

void parse_args(link_job& job, std::span<const std::string> arguments) {
  option_context context{.job = job, .options = job.options, .messages = job.messages};
  read_options(context, disambiguated(arguments));
  for (; context.open_groups > 0; --context.open_groups)
    job.builder.leave_group();
  add_default_directories(job.path, context.default_directories);
  option_actions::replace_report_method(job.options.link_info, report_unset,
                                        context.default_report);
}

}  // namespace marlkit::vk
