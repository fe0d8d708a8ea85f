/*
 * Prints relocation records as rows of address, type and symbol, either for one section or for the
 * dynamic table. Both entry points write the start of a heading and pass the records to a shared
 * routine, which ends that line, filters by address and prints the rows. If line numbers are
 * wanted, it also keeps the last place printed, so that a function or line is named only when it
 * changes.
 */
#include "tools/vellox/relocations.h"

#include "support/format.h"

namespace marlkit::vellox {
namespace {

// Keeps VALUE above the symbols: after the address, a row spends 19 columns on the type, and "
// TYPE ", this padding and one space make 19 as well.
constexpr int type_padding = 12;

// Here, unlike for contents, the stop address is included.
bool is_in_range(const dump_options& options, uint64_t address) {
  // An unset stop address is the largest 64-bit value, so it needs no test of its own; an unset
  // start has the same value and would shut out nearly everything.
  return (options.start_address == no_address || address >= options.start_address) &&
         address <= options.stop_address;
}

// `last` is what has been printed so far.
void print_source_change(const source_line& place, source_line& last) {
  if (!place.function_name.empty() && place.function_name != last.function_name) {
    print("%s():\n", place.function_name);
    last.function_name = place.function_name;
  }
  // Catches a move from a.c:10 to b.c:10, where the line number alone looks unchanged. An unknown
  // file name on either side does not count as a change.
  const bool file_differs =
      !place.file_name.empty() && !last.file_name.empty() && place.file_name != last.file_name;
  if (place.line > 0 && (place.line != last.line || file_differs)) {
    print("%s:%u\n", place.file_name.empty() ? "???" : place.file_name, place.line);
    last.line = place.line;
    last.file_name = place.file_name;
  }
}

void print_reloc(const dump_job& job, const reloc_record& reloc) {
  std::string line = oxl_sprintf_vma(job.file, reloc.address);
  // All three forms fill 19 columns, so the symbols line up unless a type name is longer than 16
  // characters.
  if (reloc.howto == nullptr)
    line += " *unknown*         ";
  else if (!reloc.howto->name.empty())
    format_to(line, " %-16s  ", reloc.howto->name);
  else
    format_to(line, " %-16d  ", reloc.howto->type);

  if (reloc.symbol)
    job.print_symname(line, *reloc.symbol);
  else
    line += "[*unknown*]";
  if (reloc.addend != 0) {
    line += "+0x";
    oxl_append_vma(job.file, line, reloc.addend);
  }
  line += '\n';
  put(line);
}

// Finishes the heading's line. Dynamic relocations have no section.
void dump_reloc_set(const dump_job& job, section_record* section, const reloc_vector& relocs) {
  if (relocs.empty()) {
    put(" (none)\n\n");
    return;
  }
  const size_t address_digits = oxl_sprintf_vma(job.file, 0).size();
  // With 16-digit addresses the first padding is 9, and OFFSET with its padding is as wide as an
  // address.
  print("\nOFFSET %*s TYPE %*s VALUE \n", address_digits - std::string_view("OFFSET ").size(), "",
        type_padding, "");
  source_line last_printed;
  for (const reloc_record& reloc : relocs) {
    if (!is_in_range(job.options, reloc.address))
      continue;
    // Without a section there is nothing to look a line up in, so dynamic relocations never get
    // source places.
    if (job.options.with_line_numbers && section) {
      if (auto place =
              job.file.target->find_nearest_line(job.file, *section, job.syms, reloc.address))
        print_source_change(*place, last_printed);
    }
    print_reloc(job, reloc);
  }
  put("\n\n");
}

}  // namespace

// A section without the RELOC flag prints nothing at all; "(none)" appears only when the flag is
// set but no records were read.
void dump_relocs_in_section(const dump_job& job, section_record& section) {
  if (section.is_common() || !job.run.process_section_p(section) || !section.has(RELOC))
    return;
  print("RELOCATION RECORDS FOR [%s]:", section.name);
  dump_reloc_set(job, &section, job.read_relocs(section));
}

void dump_dynamic_relocs(const dump_job& job) {
  const reloc_vector relocs = job.read_dynamic_relocs();
  put("DYNAMIC RELOCATION RECORDS");
  dump_reloc_set(job, nullptr, relocs);
}

}  // namespace marlkit::vellox
