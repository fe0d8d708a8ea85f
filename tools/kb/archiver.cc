#include "tools/kb/archiver.h"

#include "support/ascii.h"
#include "tools/common/command_line.h"
#include "tools/common/report.h"
#include "tools/kb/archive_editor.h"
#include "tools/kb/indexer.h"
#include "tools/kb/script_parser.h"
#include "tools/kb/usage.h"

namespace marlkit::kb {
namespace {

using argument_list = std::span<const std::string>;

const std::string& take_operand(argument_list& arguments) {
  if (arguments.empty())
    usage_error(program_mode::archiver);
  const std::string& first = arguments.front();
  arguments = arguments.subspan(1);
  return first;
}

void choose_operation(archiver_settings& settings, archive_operation operation) {
  if (settings.operation != archive_operation::none)
    fatal("two different operation options specified");
  settings.operation = operation;
}

void apply_letter(archiver_settings& settings, char letter) {
  switch (letter) {
    case 'd': choose_operation(settings, archive_operation::remove); break;
    case 'm': choose_operation(settings, archive_operation::move); break;
    case 'p': choose_operation(settings, archive_operation::print_files); break;
    case 'q': choose_operation(settings, archive_operation::quick_append); break;
    case 'r': choose_operation(settings, archive_operation::replace); break;
    case 't': choose_operation(settings, archive_operation::print_table); break;
    case 'x': choose_operation(settings, archive_operation::extract); break;
    case 'a': settings.postype = member_position::after; break;
    case 'b':
    case 'i': settings.postype = member_position::before; break;
    case 'c': settings.silent_create = true; break;
    case 'D': settings.deterministic = true; break;
    case 'f': settings.kb_truncate = true; break;
    case 'l': break;
    case 'M': settings.mri_mode = true; break;
    case 'N': settings.counted_name_mode = true; break;
    case 'o': settings.preserve_dates = true; break;
    case 'P': settings.full_pathname = true; break;
    case 's': settings.write_armap = index_choice::wanted; break;
    case 'S': settings.write_armap = index_choice::unwanted; break;
    case 'T': settings.make_thin_archive = true; break;
    case 'u': settings.newer_only = true; break;
    case 'v': settings.verbose = true; break;
    case 'V': settings.show_version = true; break;
    default: non_fatal("illegal option -- %c", letter); usage_error(program_mode::archiver);
  }
}

// A key with a dash may be continued by further arguments with dashes.
void read_keys(archiver_settings& settings, argument_list& arguments) {
  bool dashed = false;
  do {
    std::string_view key = take_operand(arguments);
    dashed = key.starts_with('-');
    for (char letter : key.substr(dashed ? 1 : 0))
      apply_letter(settings, letter);
  } while (dashed && !arguments.empty() && arguments.front().starts_with('-'));
}

bool only_indexes(const archiver_settings& settings) {
  return settings.write_armap == index_choice::wanted &&
         (settings.operation == archive_operation::none ||
          settings.operation == archive_operation::print_table);
}

void settle_operation(archiver_settings& settings) {
  if (settings.operation == archive_operation::quick_append &&
      settings.write_armap != index_choice::unspecified)
    settings.operation = archive_operation::replace;
  if (settings.operation == archive_operation::none)
    fatal("no operation specified");
  if (settings.newer_only && settings.operation != archive_operation::replace)
    fatal("`u' is only meaningful with the `r' option.");
  if (settings.newer_only && settings.deterministic)
    fatal("`u' is not meaningful with the `D' option.");
}

void read_modifier_operands(archiver_settings& settings, argument_list& arguments) {
  if (settings.postype != member_position::unspecified)
    settings.posname = take_operand(arguments);
  if (!settings.counted_name_mode)
    return;
  if (settings.operation != archive_operation::extract &&
      settings.operation != archive_operation::remove)
    fatal("`N' is only meaningful with the `x' and `d' options.");
  int64_t count = parse_signed(take_operand(arguments), 10).value;
  if (count < 1)
    fatal("Value for `N' must be positive.");
  settings.counted_name_counter = count;
}

int operate_on_archive(archiver_run& run, argument_list arguments) {
  settle_operation(run.settings);
  read_modifier_operands(run.settings, arguments);
  const std::string& name = take_operand(arguments);
  std::optional<open_archive> archive =
      arguments.empty() ? open_inarch(run, name) : open_inarch(run, name, arguments.front());
  if (!archive)
    return EXIT_FAILURE;
  return archive_editor(run, std::move(*archive), arguments).run_operation();
}

}  // namespace

int run_archiver(argument_list arguments) {
  answer_help_or_version(program_mode::archiver, arguments);
  archiver_run run;
  if (arguments.size() == 1 && arguments[0] == "-M")
    return mri_emul(run);
  if (!arguments.empty() && arguments[0] == "--plugin") {
    complain("sorry - this program has been built without plugin support\n");
    return EXIT_FAILURE;
  }

  read_keys(run.settings, arguments);
  if (run.settings.show_version)
    print_version("kb");
  if (arguments.empty())
    usage_error(program_mode::archiver);
  if (run.settings.mri_mode)
    return mri_emul(run);
  if (only_indexes(run.settings))
    return tablix_only(run, arguments.front());
  return operate_on_archive(run, arguments);
}

}  // namespace marlkit::kb
