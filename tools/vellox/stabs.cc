#include "tools/vellox/stabs.h"

#include "objfile/core/stab_entry.h"
#include "support/ascii.h"
#include "support/catalogue.h"
#include "tools/common/report.h"
#include "tools/debuginfo/stabs/stab_names.h"

namespace marlkit::vellox {
namespace {

struct section_pair {
  std::string_view entries;
  std::string_view strings;
};

constexpr section_pair section_pairs[] = {
    {".stab", ".stabstr"},
    {".stab.excl", ".stab.exclstr"},
    {".stab.index", ".stab.indexstr"},
    {"LC_SYMTAB.stabs", "LC_SYMTAB.stabstr"},
    {"$GDB_SYMBOLS$", "$GDB_STRINGS$"},
};

// A link may split the entries over numbered sections, such as ".stab.1".
bool holds_entries(std::string_view name, const section_pair& pair) {
  if (!name.starts_with(pair.entries))
    return false;
  const std::string_view suffix = name.substr(pair.entries.size());
  return suffix.empty() || (suffix.size() >= 2 && suffix[0] == '.' && is_digit(suffix[1]));
}

std::optional<byte_vector> read_section_stabs(const dump_job& job, std::string_view name) {
  section_record* section = oxl_get_section_by_name(job.file, name);
  if (section == nullptr) {
    print(tr("No %s section present\n\n"), name);
    return std::nullopt;
  }
  std::optional<byte_vector> contents = oxl_malloc_and_get_section(job.file, *section);
  if (!contents) {
    non_fatal("Reading %s section of %s failed: %s", name, job.file.file_name, oxl_errmsg());
    job.run.exit_status = EXIT_FAILURE;
  }
  return contents;
}

// The dumper counts where the next unit's strings start in 32 bits, as the header's value is, so
// that a start past 4 GiB wraps round.
using unit_strings = stab_unit_strings<uint32_t>;

void print_entry_fields(const object_file& file, int number, const stab_entry& entry) {
  print("\n%-6d %s %-6d %-6d %s %-6lu", number, stab_type_column(entry.type), entry.other,
        entry.desc, oxl_sprintf_vma(file, entry.value), entry.name);
}

void print_entries(const object_file& file, byte_span entries, byte_span strings,
                   unit_strings& units) {
  put("Symnum n_type n_othr n_desc n_value  n_strx String\n");
  units.enter_section();
  int number = -1;  // The first entry is a header.
  for (const stab_entry& entry : read_stab_entries({entries, file.header_order()})) {
    print_entry_fields(file, number++, entry);
    if (entry.type == N_UNDF)
      units.enter_unit(entry);
    else if (units.offset_of(entry) < strings.size())
      print(" %s", string_at(strings, units.offset_of(entry)));
    else
      put(" *");
  }
  put("\n\n");
}

void dump_stabs_section(const dump_job& job, const section_pair& pair) {
  std::optional<byte_vector> strings;
  unit_strings units;
  for (const section_record& section : job.file.sections) {
    if (!holds_entries(section.name, pair))
      continue;
    if (!strings)
      strings = read_section_stabs(job, pair.strings);
    if (!strings)
      continue;
    if (const std::optional<byte_vector> entries = read_section_stabs(job, section.name)) {
      print(tr("Contents of %s section:\n\n"), section.name);
      print_entries(job.file, *entries, *strings, units);
    }
  }
}

}  // namespace

void dump_stabs(const dump_job& job) {
  for (const section_pair& pair : section_pairs)
    dump_stabs_section(job, pair);
}

}  // namespace marlkit::vellox
