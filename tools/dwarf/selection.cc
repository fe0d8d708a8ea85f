/*
 * Turns the option letters or names of the command line into a set of dump bits. Both forms search
 * one table and combine the bits of each match; an unknown option adds a warning and no bits.
 */
#include "tools/dwarf/selection.h"

#include <algorithm>

#include "tools/dwarf/report.h"

namespace marlkit::dwarf_dump {
namespace {

struct dump_option {
  std::string_view name;
  char letter;
  dwarf_selection selects;
};

// Marks entries that can only be chosen by name.
constexpr char no_letter = '\0';

// Names are compared with regard to case, so "Ranges" and "ranges" are separate entries with
// different bits. An entry may set several bits, as "frames-interp" does.
constexpr dump_option opts_table[] = {
    {"Ranges", 'R', do_debug_ranges},
    {"abbrev", 'a', do_debug_abbrevs},
    {"aranges", 'r', do_debug_aranges},
    {"frames", 'f', do_debug_frames},
    {"frames-interp", 'F', do_debug_frames | do_debug_frames_interp},
    {"info", 'i', do_debug_info},
    {"line", no_letter, do_debug_lines_raw},
    {"rawline", 'l', do_debug_lines_raw},
    {"decodedline", 'L', do_debug_lines_decoded},
    {"loc", 'o', do_debug_loc},
    {"macro", 'm', do_debug_macinfo},
    {"pubnames", 'p', do_debug_pubnames},
    {"pubtypes", 't', do_debug_pubtypes},
    {"ranges", no_letter, do_debug_aranges},
    {"str", 's', do_debug_str},
};

// `option` is the result of a search in opts_table, and its end means nothing was found.
dwarf_selection selected_by(const dump_option* option, std::string_view shown_if_unknown) {
  if (option != std::end(opts_table))
    return option->selects;
  warn("Unrecognized debug option '%s'\n", shown_if_unknown);
  return 0;
}

}  // namespace

dwarf_selection dwarf_select_sections_all() {
  // The complement sets every other bit, including those that have no constant yet.
  return ~(do_debug_frames_interp | do_debug_lines_decoded);
}

dwarf_selection dwarf_select_sections_by_letters(std::string_view letters) {
  dwarf_selection selection = 0;
  for (char letter : letters)
    selection |= selected_by(std::ranges::find(opts_table, letter, &dump_option::letter), letters);
  return selection;
}

dwarf_selection dwarf_select_sections_by_names(std::string_view names) {
  dwarf_selection selection = 0;
  while (!names.empty()) {
    const std::string_view name = names.substr(0, names.find(','));
    selection |= selected_by(std::ranges::find(opts_table, name, &dump_option::name), names);
    // Drops the name and its comma; min() covers the last name, which has no comma. "info,line"
    // drops 5 characters, then min(5, 4) = 4. An empty name between two commas gets a warning, but
    // a comma at the end does not.
    names.remove_prefix(std::min(name.size() + 1, names.size()));
  }
  return selection;
}

}  // namespace marlkit::dwarf_dump
