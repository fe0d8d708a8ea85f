/*
 * Prints the parts of the listing that the options ask for: general information, then the assembly
 * lines, then the defined and undefined symbols. All of them write through one listing_pages
 * object, so page numbers and titles run on from part to part. The output goes to the listing
 * file, or to standard output when none is named or it cannot be opened. The result tells whether
 * the output could be flushed or closed without an error.
 */
#include "assembler/listing/listing_printer.h"

#include <cerrno>
#include <ctime>
#include <utility>

#include "assembler/listing/assembly_lines.h"
#include "assembler/listing/listing_pages.h"
#include "assembler/version.h"
#include "support/files.h"
#include "support/program.h"
#include "support/settings.h"

namespace marlkit::qs {
namespace {

// The options, apart from the output file and -v, wrapped to the width of the paper.
std::string options_passed(std::span<const std::string> arguments, size_t paper_width) {
  std::string text = tr("\n options passed\t: ");
  size_t column = text.size();
  // Starts at 1 to pass over the program name.
  for (size_t index = 1; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    // The file name is an argument of its own here, so it is skipped as well.
    if (argument == "-o") {
      ++index;
    } else if (argument.starts_with('-') && argument != "-v") {
      // An argument that would reach the paper width moves to a new line. At width 80 and column
      // 70, one of 10 characters wraps and one of 9 does not.
      bool wraps = column + argument.size() >= paper_width;
      format_to(text, wraps ? "\n\t%s " : "%s ", argument);
      column = wraps ? argument.size() : column + argument.size() + 1;
    }
  }
  return text;
}

std::string time_stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  // strftime returns the length, which becomes the size of the string. The clock gives whole
  // seconds, so the milliseconds are a fixed 000.
  return {text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000%z", &local)};
}

void list_general_info(listing_pages& pages, const listing_record& record,
                       std::span<const std::string> arguments, const options& chosen) {
  std::string text = format(tr(" ZEP assembler version %s (%s)\n\t using OXL version %s."),
                            assembler_version, settings::triplet, settings::version_text);
  text += options_passed(arguments, record.paper_width);
  format_to(text, tr("\n input file    \t: %s"), record.input_name);
  format_to(text, tr("\n output file   \t: %s"), chosen.out_file_name);
  format_to(text, tr("\n target        \t: %s"), settings::triplet);
  format_to(text, tr("\n time stamp    \t: %s\n\n"), time_stamp());
  pages.eject();
  // Passed on as one piece, so that no page break can fall inside it.
  pages.put_line(text);
}

std::string defined_symbol_line(asm_symbol& symbol, symbol_table& symbols,
                                const listing_record& record, const source_tracker& tracker) {
  std::string value = format("%016lx", symbols.get_value(symbol));
  // Entries are numbered from 1 here, and 0 means that there is no source line to name. A value of
  // 5 refers to `entries()[4]`.
  uint32_t listing_line = symbol.fragment ? symbol.fragment->listing_line : 0;
  if (listing_line == 0)
    return format("%33s:%s %s\n", symbol.section->name, value, symbol.name);
  source_place place = record.entries()[listing_line - 1].place;
  return format("%20s:%-5d  %s:%s %s\n", tracker.file_name(place.file), place.line,
                symbol.section->name, value, symbol.name);
}

void list_defined_symbols(listing_pages& pages, const listing_record& record, symbol_table& symbols,
                          const source_tracker& tracker) {
  bool any = false;
  for (asm_symbol* symbol = symbols.first(); symbol; symbol = symbol->next) {
    bool has_value = symbols.is_ordinary(*symbol->section) || symbol->is_absolute();
    if (symbol->name.empty() || !has_value || symbol->is_section_symbol())
      continue;
    // The heading waits for the first symbol that qualifies. If none does, `any` stays false and
    // the closing line is printed instead.
    if (!std::exchange(any, true))
      pages.put_line(tr("DEFINED SYMBOLS\n"));
    pages.put_line(defined_symbol_line(*symbol, symbols, record, tracker));
  }
  if (!any)
    pages.put_line(tr("NO DEFINED SYMBOLS\n"));
}

void list_undefined_symbols(listing_pages& pages, const symbol_table& symbols) {
  bool any = false;
  for (const asm_symbol* symbol = symbols.first(); symbol; symbol = symbol->next) {
    if (symbol->name.empty() || symbol->is_defined())
      continue;
    // As with the defined symbols, exchange() makes the heading appear once, before the first
    // name.
    if (!std::exchange(any, true))
      pages.put_line(tr("UNDEFINED SYMBOLS\n"));
    pages.put_line(concat({symbol->name, "\n"}));
  }
  if (!any)
    pages.put_line(tr("NO UNDEFINED SYMBOLS\n"));
}

}  // namespace

bool listing_print(const listing_record& record, symbol_table& symbols,
                   std::span<const std::string> arguments, const options& chosen,
                   diagnostics& diag) {
  // Without an active listing there is nothing to write, which counts as success.
  if (!record.active())
    return true;
  unique_file file;
  if (chosen.listing_filename) {
    file = open_file(*chosen.listing_filename, "w");
    // Only a warning: `file` stays empty, and the listing goes to standard output.
    if (!file)
      diag.warn("can't open %s: %s", *chosen.listing_filename, xstrerror(errno));
  }

  listing_pages pages(file ? file.get() : stdout, record, chosen);
  if (chosen.lists(list_general_information))
    list_general_info(pages, record, arguments, chosen);
  if (chosen.lists(list_assembly))
    list_assembly_lines(pages, record, chosen, diag);
  if (chosen.lists(list_symbols)) {
    pages.eject();
    list_defined_symbols(pages, record, symbols, diag.tracker());
    pages.put_line("\n");
    list_undefined_symbols(pages, symbols);
  }

  // A failure of the standard output is reported on the way out.
  if (!file)
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
  // Buffered output may fail only when it is written out at the close, so this result decides.
  if (close_file(std::move(file)))
    return true;
  diag.warn("can't close %s: %s", *chosen.listing_filename, xstrerror(errno));
  return false;
}

}  // namespace marlkit::qs
