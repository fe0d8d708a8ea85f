// The arguments of the options about sections. A malformed one, or a contradiction, is fatal.
#pragma once

#include <string_view>
#include <utility>

#include "tools/strip/settings.h"

namespace marlkit::strip {

// The two sides of NAME=VALUE. `option` is blamed when there is no "=".
std::pair<std::string_view, std::string_view> split_assignment(std::string_view argument,
                                                               std::string_view option);

// A list of flag names, which may be abbreviated, between commas.
section_flags parse_flags(std::string_view list);

enum class changed_address { vma, lma, both };

// NAME=VALUE, NAME+VALUE or NAME-VALUE.
void change_section_address(copy_settings& settings, std::string_view argument,
                            changed_address which);

// A section may be named for copying or for removal, not both.
void copy_only_section(copy_settings& settings, std::string_view name);
void remove_section(copy_settings& settings, std::string_view name);
void set_section_flags(copy_settings& settings, std::string_view argument);  // NAME=FLAGS
void rename_section(copy_settings& settings, std::string_view argument);     // OLD=NEW[,FLAGS]
void add_section(copy_settings& settings, std::string_view argument);        // NAME=FILE

// Reports the address changes that met no section.
void report_unused_changes(const copy_settings& settings);

}  // namespace marlkit::strip
