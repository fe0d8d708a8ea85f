/*
 * Turns option arguments into copy settings. Most of them land in the `change_sections` entry for
 * the section's name, so different options about one section add up there, while renames and added
 * sections have containers of their own. A malformed argument ends in fatal, so a function that
 * returns has stored a complete setting. Section setup marks the entries it meets as used, so
 * report_unused_changes has to be called after the copying.
 */
#include "tools/strip/section_arguments.h"

#include <cerrno>

#include "support/ascii.h"
#include "support/files.h"
#include "tools/common/command_line.h"
#include "tools/common/report.h"

namespace marlkit::strip {
namespace {

constexpr size_t npos = std::string_view::npos;

struct named_flag {
  std::string_view name;
  section_flags flag;
};

// An abbreviation means the first name that it begins. No format here has shared sections.
constexpr named_flag named_flags[] = {
    {"alloc", ALLOC},     {"load", LOAD},         {"noload", NEVER_LOAD}, {"readonly", READONLY},
    {"debug", DEBUGGING}, {"code", CODE},         {"data", DATA},         {"rom", ROM},
    {"share", 0},         {"contents", CONTENTS},
};

// The table's order settles ambiguous abbreviations: "co" gives `code`, and `contents` needs at
// least "con". The list of names built on the way serves only the fatal message.
section_flags parse_flag(std::string_view word) {
  std::string supported;
  for (const named_flag& known : named_flags) {
    if (starts_with_ignoring_case(known.name, word))
      return known.flag;
    supported += concat({supported.empty() ? "" : ", ", known.name});
  }
  non_fatal("unrecognized section flag `%s'", word);
  fatal("supported flags: %s", supported);
}

[[noreturn]] void bad_format(std::string_view option) {
  fatal("bad format for %s", option);
}

std::string_view option_name(changed_address which) {
  switch (which) {
    case changed_address::vma: return "--change-section-vma";
    case changed_address::lma: return "--change-section-lma";
    case changed_address::both: break;
  }
  return "--change-section-address";
}

// A subtraction was stored as a wrapped addition and is shown as one: .text-0x10 appears as
// .text+0xfffffffffffffff0.
void report_unused_change(changed_address which, std::string_view section,
                          const address_change& change) {
  non_fatal("%s %s%c0x%s never used", option_name(which), section,
            change.how == address_change::kind::set ? '=' : '+', format("%016lx", change.value));
}

}  // namespace

// Splits at the first "=", so the value may hold more of them but the name may not. Both results
// are views into `argument` and last no longer than its text.
std::pair<std::string_view, std::string_view> split_assignment(std::string_view argument,
                                                               std::string_view option) {
  const size_t equals = argument.find('=');
  if (equals == npos)
    bad_format(option);
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

section_flags parse_flags(std::string_view list) {
  section_flags flags = 0;
  // For "alloc,load" the loop takes "alloc" and leaves "load" to the last line, which also handles
  // a list without commas.
  for (size_t comma = list.find(','); comma != npos; comma = list.find(',')) {
    flags |= parse_flag(list.substr(0, comma));
    list.remove_prefix(comma + 1);
  }
  return flags | parse_flag(list);
}

void change_section_address(copy_settings& settings, std::string_view argument,
                            changed_address which) {
  // Section names may hold a minus sign, so it is looked for last.
  size_t split = npos;
  // An "=" anywhere wins over the other signs, so ".a-b=0x10" splits after ".a-b".
  for (const char sign : {'=', '+', '-'}) {
    if (split == npos)
      split = argument.find(sign);
  }
  if (split == npos)
    bad_format(option_name(which));
  const uint64_t value = parse_vma(argument.substr(split + 1), option_name(which));
  // Subtracting is adding the negated value modulo 2^64, so two kinds of change are enough.
  const address_change change{
      .how = argument[split] == '=' ? address_change::kind::set : address_change::kind::add,
      .value = argument[split] == '-' ? -value : value};

  // Only the addresses that `which` covers are replaced: an earlier change to the other one
  // survives, and for the same address the later option wins.
  section_option_entry& entry = settings.change_sections.find_or_add(argument.substr(0, split));
  if (which != changed_address::lma)
    entry.vma_change = change;
  if (which != changed_address::vma)
    entry.lma_change = change;
}

// This function and remove_section each test the other's mark before setting their own, so the
// contradiction is caught in whichever order the options come.
void copy_only_section(copy_settings& settings, std::string_view name) {
  section_option_entry& entry = settings.change_sections.find_or_add(name);
  if (entry.remove)
    fatal("%s both copied and removed", name);
  entry.copy = true;
  settings.sections_copied = true;
}

void remove_section(copy_settings& settings, std::string_view name) {
  section_option_entry& entry = settings.change_sections.find_or_add(name);
  if (entry.copy)
    fatal("%s both copied and removed", name);
  entry.remove = true;
  settings.sections_removed = true;
}

void set_section_flags(copy_settings& settings, std::string_view argument) {
  const auto [name, flags] = split_assignment(argument, "--set-section-flags");
  // Assigns and does not merge: a second option for the same section replaces the flags of the
  // first.
  settings.change_sections.find_or_add(name).flags = parse_flags(flags);
}

void rename_section(copy_settings& settings, std::string_view argument) {
  const auto [old_name, rest] = split_assignment(argument, "--rename-section");
  const size_t comma = rest.find(',');
  // Without a comma the new name is the whole rest and the flags stay empty, which
  // make_output_section takes as keeping the section's own.
  section_rename rename{.new_name = std::string(rest.substr(0, comma)), .flags = {}};
  if (old_name.empty() || rename.new_name.empty())
    bad_format("--rename-section");
  if (comma != npos)
    rename.flags = parse_flags(rest.substr(comma + 1));
  // emplace leaves an earlier entry in place and returns it, so repeating the same rename passes,
  // while another name or other flags for that section are fatal.
  if (settings.section_rename_list.emplace(old_name, rename).first->second != rename)
    fatal("Multiple renames of section %s", old_name);
}

void add_section(copy_settings& settings, std::string_view argument) {
  const auto [name, file_name] = split_assignment(argument, "--add-section");
  const unique_file stream = open_file(std::string(file_name), "r");
  if (!stream)
    fatal("cannot open: %s: %s", file_name, xstrerror(errno));
  std::optional<std::string> contents = read_stream(stream.get());
  if (!contents)
    fatal("%s: fread failed", file_name);
  // Insertion at the front makes the list run in the reverse of the order of calls.
  settings.add_sections.push_front({std::string(name), std::move(*contents)});
}

void report_unused_changes(const copy_settings& settings) {
  for (const section_option_entry& entry : settings.change_sections.entries()) {
    // An option for both addresses was stored as two changes, so it gives two messages here, each
    // under the name of the more specific option.
    if (!entry.used && entry.vma_change)
      report_unused_change(changed_address::vma, entry.name, *entry.vma_change);
    if (!entry.used && entry.lma_change)
      report_unused_change(changed_address::lma, entry.name, *entry.lma_change);
  }
}

}  // namespace marlkit::strip
