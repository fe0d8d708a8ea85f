// The copier's options for PE and EFI files. No target of this kit writes those, so the arguments
// are only checked; a malformed one is fatal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace marlkit::strip {

// RESERVE[.COMMIT]
void check_heap_sizes(std::string_view argument);
void check_stack_sizes(std::string_view argument);
// NAME[:MAJOR[.MINOR]]
void check_subsystem(std::string_view argument);
void check_long_section_names(std::string_view argument);

// The PE target that an "efi-KIND-CPU" name stands for, and any other name as it is. Nothing for an
// unknown kind.
std::optional<std::string> convert_efi_target(std::string_view name);

}  // namespace marlkit::strip
