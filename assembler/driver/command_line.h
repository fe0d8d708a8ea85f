// The command line of `qs`.
#pragma once

#include <span>
#include <string>

#include "assembler/diagnostics.h"
#include "assembler/options.h"

namespace marlkit::qs {

// Fills `chosen`, which `diag` also reads. Options that only print something, and bad ones, end
// the process.
void parse_command_line(std::span<const std::string> arguments, options& chosen, diagnostics& diag);

}  // namespace marlkit::qs
