// What the assembler says about itself: usage, version and configuration.
#pragma once

#include <string_view>

#include "assembler/options.h"

namespace marlkit::qs {

// These three go to the standard output.
void show_usage(std::string_view program_name);
void md_show_usage();
void show_version();

// These two go to the standard error stream.
void print_version_id();
void dump_config(const options& chosen);

}  // namespace marlkit::qs
