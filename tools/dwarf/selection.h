// Which DWARF dumps the command line asks for.
#pragma once

#include <string_view>

namespace marlkit::dwarf_dump {

// A set of the bits below.
using dwarf_selection = unsigned;

inline constexpr dwarf_selection do_debug_info = 1 << 0;
inline constexpr dwarf_selection do_debug_abbrevs = 1 << 1;
inline constexpr dwarf_selection do_debug_lines_raw = 1 << 2;
inline constexpr dwarf_selection do_debug_lines_decoded = 1 << 3;
inline constexpr dwarf_selection do_debug_pubnames = 1 << 4;
inline constexpr dwarf_selection do_debug_pubtypes = 1 << 5;
inline constexpr dwarf_selection do_debug_aranges = 1 << 6;
inline constexpr dwarf_selection do_debug_ranges = 1 << 7;
inline constexpr dwarf_selection do_debug_frames = 1 << 8;
inline constexpr dwarf_selection do_debug_frames_interp = 1 << 9;
inline constexpr dwarf_selection do_debug_macinfo = 1 << 10;
inline constexpr dwarf_selection do_debug_str = 1 << 11;
inline constexpr dwarf_selection do_debug_loc = 1 << 12;

inline constexpr dwarf_selection do_debug_lines = do_debug_lines_raw | do_debug_lines_decoded;

// Every section, each in its plainest form.
dwarf_selection dwarf_select_sections_all();

// These warn of what they do not know, and go on.
dwarf_selection dwarf_select_sections_by_letters(std::string_view letters);
dwarf_selection dwarf_select_sections_by_names(std::string_view names);

}  // namespace marlkit::dwarf_dump
