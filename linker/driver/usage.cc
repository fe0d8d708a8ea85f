/*
 * Writes the help text from the option table and the lists of targets and emulations. An entry of
 * the table is a row with a help text plus the rows without one that follow it, which are further
 * spellings of the same option. print_options finds these groups, spellings_of joins their names,
 * and print_entry lines up the result.
 */
#include "linker/driver/usage.h"

#include <algorithm>

#include "linker/driver/option_table.h"
#include "linker/emulation/emulation_list.h"
#include "objfile/core/target_choice.h"
#include "support/catalogue.h"
#include "support/format.h"
#include "support/settings.h"

namespace marlkit::vk {
namespace {

constexpr size_t help_column = 30;

// All the letters of a help entry, then all its long names.
std::string spellings_of(std::span<const vk_option> rows) {
  std::string text;
  auto separator = [&] { return text.empty() ? "" : ", "; };
  for (const vk_option& row : rows) {
    if (!row.letter || row.style == dash_style::unlisted)
      continue;
    format_to(text, "%s-%c", separator(), row.letter);
    // An optional argument is joined to the letter, since a space would make it look like a
    // separate word.
    if (row.argument_name)
      text += concat({row.argument == argument_kind::optional ? "" : " ", tr(row.argument_name)});
  }
  for (const vk_option& row : rows) {
    if (!row.long_name || row.style == dash_style::unlisted)
      continue;
    format_to(text, "%s-%s%s", separator(), row.style == dash_style::one_dash ? "" : "-",
              row.long_name);
    if (row.argument_name)
      format_to(text, " %s", tr(row.argument_name));
  }
  return text;
}

void print_entry(std::string_view spellings, std::string_view help) {
  std::string line = concat({"  ", spellings});
  // Spellings of 27 characters make a line of 29 and leave one space before the help. With 28 the
  // line reaches 30, so it is printed alone and the help starts on the next line behind 30 blanks.
  if (line.size() >= help_column) {
    print("%s\n", line);
    line.clear();
  }
  line.resize(help_column, ' ');
  put(line);
  put(help);
}

void print_options() {
  std::span<const vk_option> rows = vk_options();
  for (auto first = rows.begin(); first != rows.end();) {
    // Starting one past first makes each group hold at least one row, so the loop moves on. The
    // first row of the table must have a help text.
    auto end = std::find_if(first + 1, rows.end(), [](const vk_option& row) { return row.help; });
    print_entry(spellings_of({first, end}), concat({tr(first->help), "\n"}));
    first = end;
  }
  print_entry(tr("@FILE"), tr("Read options from FILE\n"));
}

}  // namespace

void print_usage(std::string_view program_name) {
  print(tr("Usage: %s [options] file...\n"), program_name);
  put(tr("Options:\n"));
  print_options();

  print(tr("%s: supported targets:"), program_name);
  for (std::string_view target : oxl_target_list())
    print(" %s", target);
  put("\n");

  print(tr("%s: supported emulations: "), program_name);
  vkemul_list_emulations(stdout);
  put("\n");

  print(tr("%s: emulation specific options:\n"), program_name);
  vkemul_list_emulation_options(stdout);
  put("\n");
  print(tr("Report bugs to %s\n"), settings::bug_address);
}

}  // namespace marlkit::vk
