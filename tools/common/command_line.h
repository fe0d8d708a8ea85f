// The start of every tool, and the parts of a command line that several of them share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "support/ascii.h"
#include "support/demangle.h"
#include "support/options.h"

namespace marlkit {

// Opens the tools' catalogue, readies the library with its default target, and returns the
// arguments (the program's name first) with response files expanded.
std::vector<std::string> start_tool(int argc, char** argv);

// Makes the triplet that the kit was built for the library's default target; fatal when it cannot.
void set_default_oxl_target();

// Prints the banner of `program` and exits with success.
[[noreturn]] void print_version(std::string_view program);

// How the line that says where to report bugs ends; the tools' help texts differ in that.
enum class bug_line { with_full_stop, without_full_stop };

// Ends a help text and the program. Help that was asked for closes with where to report bugs.
[[noreturn]] void end_usage(FILE* stream, int status, bug_line line = bug_line::with_full_stop);

// A setting of `Options` that any of some letters, or one long option, turns on.
template <class Options>
struct switch_setting {
  bool Options::*setting;
  std::string_view letters;
  int long_code = 0;

  bool is_set_by(int code) const {
    return code < first_long_only_code ? contains(letters, static_cast<char>(code))
                                       : code == long_code;
  }
};

// Turns on each of the settings that the option of `code` is one of.
template <class Options>
void turn_on(Options& options,
             std::type_identity_t<std::span<const switch_setting<Options>>> switches, int code) {
  for (const switch_setting<Options>& entry : switches)
    options.*entry.setting |= entry.is_set_by(code);
}

// A number written as in C. Anything else is fatal, and blamed on `option`.
uint64_t parse_vma(std::string_view text, std::string_view option);

// An unknown name is fatal.
demangling_style parse_demangling_style(std::string_view name);

}  // namespace marlkit
