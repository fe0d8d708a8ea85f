/*
 * Lists the library's targets and architectures, and finds by trial which go together.
 * `display_info` has `display_target_list` probe each registered target against one scratch file,
 * printing as it goes, and then lays out the collected results as tables cut to the terminal's
 * width. A target that cannot be probed does not stop the listing, but it suppresses the tables
 * and makes the exit status a failure.
 */
#include "tools/common/target_lists.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "objfile/core/object_file.h"
#include "objfile/core/target_choice.h"
#include "support/ascii.h"
#include "support/catalogue.h"
#include "support/files.h"
#include "support/settings.h"
#include "tools/common/report.h"

namespace marlkit {
namespace {

constexpr int64_t default_columns = 80;
constexpr int architecture_column_width = 14;

// `line` comes in as the heading and is a copy, so the names can be appended to it directly.
void list_names(FILE* stream, std::string line, const std::vector<std::string_view>& names) {
  for (std::string_view name : names)
    format_to(line, " %s", name);
  put_to(stream, line + '\n');
}

// Several machines of one architecture count once.
std::vector<architecture> known_architectures() {
  std::vector<architecture> known;
  for (std::string_view name : oxl_arch_list()) {
    // The result is used unchecked, which relies on the library recognising each name that it
    // lists itself.
    const architecture arch = oxl_scan_arch(name)->arch;
    // The search is linear and keeps the order of first appearance, which becomes the order of the
    // rows in the tables.
    if (std::ranges::find(known, arch) == known.end())
      known.push_back(arch);
  }
  return known;
}

struct target_abilities {
  std::string_view name;
  std::vector<architecture> architectures;
};

// Finds what a target can write by starting an object in a scratch file. Nothing on failure.
std::optional<target_abilities> probe(const target_vector& target, const std::string& scratch) {
  unique_object_file file = oxl_openw(scratch, target.name);
  if (!file) {
    oxl_nonfatal(scratch);
    return std::nullopt;
  }
  target_abilities abilities = {target.name};
  // A target that refuses the object format with `invalid_operation` has simply no objects to
  // write. It is returned with an empty list of architectures, and counts as probed; other errors
  // are reported and make the probe fail.
  if (oxl_set_format(*file, object_format::object)) {
    for (architecture arch : known_architectures()) {
      // A refusal here is an ordinary answer, not an error, so nothing is reported.
      if (oxl_set_arch_mach(*file, arch, default_machine))
        abilities.architectures.push_back(arch);
    }
  } else if (oxl_get_error() != library_error::invalid_operation) {
    oxl_nonfatal(target.name);
    return std::nullopt;
  }
  return abilities;
}

std::optional<std::vector<target_abilities>> display_target_list(const std::string& scratch) {
  std::vector<target_abilities> targets;
  for (const target_vector* target : oxl_registered_targets()) {
    print("%s\n (header %s, data %s)\n", target->name, endian_string(target->header_order),
          endian_string(target->data_order));
    if (std::optional<target_abilities> abilities = probe(*target, scratch)) {
      for (architecture arch : abilities->architectures)
        print("  %s\n", oxl_printable_arch_mach(arch, default_machine));
      targets.push_back(std::move(*abilities));
    }
  }
  // Each successful probe added one entry, so a shortfall means that at least one target failed.
  // Its error has been printed by then.
  if (targets.size() != oxl_registered_targets().size())
    return std::nullopt;
  return targets;
}

void display_table(std::span<const target_abilities> targets) {
  // Fifteen blanks, for the column of architecture names and the space after it, bring the first
  // target's name above its own column.
  print("\n%*s", architecture_column_width + 1, " ");
  for (const target_abilities& target : targets)
    print("%s ", target.name);
  put("\n");
  for (architecture arch : known_architectures()) {
    print("%*s ", architecture_column_width, oxl_printable_arch_mach(arch, default_machine));
    for (const target_abilities& target : targets) {
      if (std::ranges::count(target.architectures, arch) != 0)
        print("%s ", target.name);
      else
        print("%s ", std::string(target.name.size(), '-'));
    }
    put("\n");
  }
}

int64_t terminal_columns() {
  const char* setting = std::getenv("COLUMNS");
  // An unset COLUMNS counts as 0, and 0 stands for the default of 80. A negative value is passed
  // on, and `count_fitting` then puts one target in each table.
  const int64_t columns = setting ? parse_signed(setting, 10).value : 0;
  return columns == 0 ? default_columns : columns;
}

// How many of the targets fit beside the names of the architectures; at least one.
size_t count_fitting(std::span<const target_abilities> targets, int64_t columns) {
  int64_t width = architecture_column_width + 1;
  size_t count = 0;
  for (const target_abilities& target : targets) {
    width += std::ssize(target.name) + 1;
    // With 80 columns and names of 12 letters, the width grows from 15 by 13 a name: 28, 41, 54,
    // 67, 80. The fifth reaches the limit, so four fit. The first is taken however long it is,
    // since a count of 0 would keep the loop in `display_info` from ending.
    if (count > 0 && width >= columns)
      break;
    ++count;
  }
  return count;
}

}  // namespace

void list_supported_targets(std::optional<std::string_view> name, FILE* stream) {
  list_names(stream, name ? format(tr("%s: supported targets:"), *name) : tr("Supported targets:"),
             oxl_target_list());
}

void list_supported_architectures(std::optional<std::string_view> name, FILE* stream) {
  list_names(
      stream,
      name ? format(tr("%s: supported architectures:"), *name) : tr("Supported architectures:"),
      oxl_arch_list());
}

int display_info() {
  print(tr("OXL header file version %s\n"), settings::version_text);
  const std::optional<std::string> scratch = make_temp_file();
  if (!scratch) {
    non_fatal("cannot create a temporary file: %s", xstrerror(errno));
    return EXIT_FAILURE;
  }
  const std::optional<std::vector<target_abilities>> targets = display_target_list(*scratch);
  // Removed before the result is looked at, so that the scratch file goes on failure too.
  unlink_if_ordinary(*scratch);
  if (!targets)
    return EXIT_FAILURE;

  // Each round prints one table and drops its targets from the front of `rest`.
  for (std::span<const target_abilities> rest = *targets; !rest.empty();) {
    const size_t count = count_fitting(rest, terminal_columns());
    display_table(rest.first(count));
    rest = rest.subspan(count);
  }
  return EXIT_SUCCESS;
}

const char* endian_string(byte_order order) {
  switch (order) {
    case byte_order::big: return tr("big endian");
    case byte_order::little: return tr("little endian");
    default: return tr("endianness unknown");
  }
}

}  // namespace marlkit
