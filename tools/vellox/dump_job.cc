/*
 * Holds the state shared by a whole run and the reading that the printers have in common. dump_run
 * filters sections by name, remembers whether a named one turned up and collects the exit status;
 * dump_job reads contents and relocations for one file. Failed contents are reported and leave the
 * run going, while failed relocations end it.
 */
#include "tools/vellox/dump_job.h"

#include <algorithm>

#include "tools/common/report.h"

namespace marlkit::vellox {

// The names are taken from `options`, not from `given`, which has been moved from by then. This
// relies on `options` being declared first.
dump_run::dump_run(dump_options given)
    : options(std::move(given)), only_names_(options.only_list.begin(), options.only_list.end()) {}

bool dump_run::process_section_p(const section_record& section) {
  if (only_names_.empty())
    return true;
  const bool is_named = only_names_.contains(section.name);
  // One match in any file is enough, and later misses do not undo it.
  saw_named_section_ |= is_named;
  return is_named;
}

void dump_run::check_sections_seen() {
  if (saw_named_section_)
    return;
  // Each name once, in the reverse order of first mention.
  const std::vector<std::string>& names = options.only_list;
  for (auto name = names.end(); name != names.begin();) {
    --name;
    // Finding no earlier equal entry marks the first mention: for a, b, a the last entry is passed
    // over, and b and then a are reported.
    if (std::find(names.begin(), name, *name) == name)
      non_fatal("Section '%s' mentioned in a -j option, but not found in any input file", *name);
    exit_status = EXIT_FAILURE;
  }
}

void dump_run::nonfatal(std::string_view file_name) {
  oxl_nonfatal(file_name);
  exit_status = EXIT_FAILURE;
}

void dump_job::print_symname(std::string& out, const symbol_record& symbol) const {
  // A name that cannot be demangled is printed as it stands.
  const std::optional<std::string> demangled =
      options.do_demangle ? oxl_demangle(&file, symbol.name, options.demangling) : std::nullopt;
  out += demangled ? *demangled : symbol.name;
}

std::optional<byte_vector> dump_job::read_section(section_record& section) const {
  std::optional<byte_vector> contents = oxl_malloc_and_get_section(file, section);
  if (!contents)
    run.nonfatal(file.file_name);
  return contents;
}

reloc_vector dump_job::read_relocs(section_record& section) const {
  // The relocations are tied to the symbols in `syms`, so that table must be loaded first; the
  // dynamic ones below depend on `dynsyms` in the same way.
  std::optional<reloc_vector> relocs = oxl_canonicalize_reloc(file, section, syms);
  if (!relocs)
    oxl_fatal(file.file_name);
  return std::move(*relocs);
}

reloc_vector dump_job::read_dynamic_relocs() const {
  std::optional<reloc_vector> relocs = file.target->canonicalize_dynamic_reloc(file, dynsyms);
  if (!relocs)
    oxl_fatal(file.file_name);
  return std::move(*relocs);
}

}  // namespace marlkit::vellox
