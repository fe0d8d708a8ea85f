// The start of every tool, and the parts of a command line that several of them share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/demangle.h"

namespace marlkit {

// Opens the tools' catalogue, readies the library with its default target, and returns the
// arguments (the program's name first) with response files expanded.
std::vector<std::string> start_tool(int argc, char** argv);

void set_default_oxl_target();

// Prints the banner of `program` and exits with success.
[[noreturn]] void print_version(std::string_view program);

// The last line of a help text that was asked for.
void print_bug_address(FILE* stream);

// A number written as in C. Anything else is fatal, and blamed on `option`.
uint64_t parse_vma(std::string_view text, std::string_view option);

// An unknown name is fatal.
demangling_style parse_demangling_style(std::string_view name);

}  // namespace marlkit
