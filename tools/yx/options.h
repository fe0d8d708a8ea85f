// The symbol lister's command line.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "support/demangle.h"

namespace marlkit::yx {

enum class output_format { bsd, sysv, posix };

enum class radix { hexadecimal, octal, decimal };

struct list_options {
  std::vector<std::string> files;
  std::optional<std::string> target;

  // Which symbols.
  bool dynamic = false;
  bool print_debug_syms = false;
  bool external_only = false;
  bool defined_only = false;
  bool undefined_only = false;
  bool allow_special_symbols = false;
  bool show_synthetic = false;

  // In which order.
  bool no_sort = false;
  bool sort_numerically = false;
  bool sort_by_size = false;
  bool reverse_sort = false;

  // With what.
  output_format format = output_format::bsd;
  radix print_radix = radix::hexadecimal;
  bool do_demangle = false;
  demangling_style demangling = demangling_style::automatic;
  bool filename_per_symbol = false;
  bool filename_per_file = false;
  bool line_numbers = false;
  bool print_size = false;
  bool print_armap = false;

  bool show_stats = false;
  bool show_version = false;
};

// Does not return after a usage error, or when there will be nothing to list.
list_options parse_options(std::span<const std::string> arguments);

}  // namespace marlkit::yx
