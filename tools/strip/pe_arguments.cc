/*
 * Nothing is stored here: the check functions return when the argument is well formed and end in
 * fatal otherwise. The number checks take digits off the front of a shrinking view, so text left
 * at the end shows a mistake.
 */
#include "tools/strip/pe_arguments.h"

#include <algorithm>

#include "support/ascii.h"
#include "tools/common/report.h"

namespace marlkit::strip {
namespace {

struct pe_subsystem {
  std::string_view name;
  uint64_t number;
};

constexpr pe_subsystem pe_subsystems[] = {
    {"native", 1},   {"windows", 2},  {"console", 3},  {"posix", 7},    {"wince", 9},
    {"efi-app", 10}, {"efi-bsd", 11}, {"efi-rtd", 12}, {"sal-rtd", 13}, {"xbox", 14},
};

// Removes a number from the front of the text; false when none is there.
bool take_number(std::string_view& text) {
  const size_t length = parse_unsigned(text, 0).length;
  text.remove_prefix(length);
  return length != 0;
}

void check_sizes(std::string_view argument, const char* bad_reserve, const char* bad_commit) {
  std::string_view rest = argument;
  // For "4096.512" the first number leaves ".512" and the second leaves nothing. "4096." is blamed
  // on the commit value, because a number must follow the point.
  if (!take_number(rest) || !(rest.empty() || rest.starts_with('.')))
    fatal(bad_reserve, argument);
  if (rest.empty())
    return;
  rest.remove_prefix(1);
  if (!take_number(rest) || !rest.empty())
    fatal(bad_commit, argument);
}

// Either number may be missing, so "5", "5.1" and an empty version pass; any other text left over
// fails.
bool is_version(std::string_view text) {
  take_number(text);
  if (text.starts_with('.')) {
    text.remove_prefix(1);
    take_number(text);
  }
  return text.empty();
}

}  // namespace

void check_heap_sizes(std::string_view argument) {
  check_sizes(argument, "%s: invalid reserve value for --heap",
              "%s: invalid commit value for --heap");
}

void check_stack_sizes(std::string_view argument) {
  check_sizes(argument, "%s: invalid reserve value for --stack",
              "%s: invalid commit value for --stack");
}

void check_subsystem(std::string_view argument) {
  // Without a colon the name is the whole argument, so a shorter name means that a version
  // follows.
  const std::string_view name = argument.substr(0, argument.find(':'));
  if (name.size() < argument.size() && !is_version(argument.substr(name.size() + 1)))
    fatal("%s: bad version in PE subsystem", argument);
  const parsed_number<uint64_t> number = parse_unsigned(name, 0);
  // A number must cover the whole name: "3" means console, while "3x" matches nothing.
  const bool is_known = std::ranges::any_of(pe_subsystems, [&](const pe_subsystem& known) {
    return known.name == name || (number.length == name.size() && number.value == known.number);
  });
  if (!is_known)
    fatal("unknown PE subsystem: %s", argument);
}

void check_long_section_names(std::string_view argument) {
  if (argument != "enable" && argument != "disable" && argument != "keep")
    fatal("unknown long section names option '%s'", argument);
}

std::optional<std::string> convert_efi_target(std::string_view name) {
  if (!name.starts_with("efi-"))
    return std::string(name);
  // The kind is checked and then dropped: "efi-app-aarch64" and "efi-bsdrv-aarch64" both give
  // "pei-aarch64".
  for (const std::string_view prefix : {"efi-app-", "efi-bsdrv-", "efi-rtdrv-"}) {
    if (!name.starts_with(prefix))
      continue;
    const std::string_view cpu = name.substr(prefix.size());
    // Two CPUs are spelled differently in PE target names; the others pass through unchanged.
    if (cpu == "ia32")
      return "pei-i386";
    return cpu == "x86_64" ? "pei-x86-64" : concat({"pei-", cpu});
  }
  return std::nullopt;
}

}  // namespace marlkit::strip
