// The two command lines over the copy engine. Each takes the arguments, the program's name first,
// and returns the exit status; a usage error or a fatal error ends the process.
#pragma once

#include <span>
#include <string>

namespace marlkit::strip {

int strip_main(std::span<const std::string> arguments);
int copy_main(std::span<const std::string> arguments);

enum class program_mode { copy, strip, by_name };

// Runs one of them. By name, a program is the stripper when its name ends in "strip".
int run_program(program_mode mode, std::span<const std::string> arguments);

}  // namespace marlkit::strip
