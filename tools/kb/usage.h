// The usage texts of the archiver and the indexer.
#pragma once

#include <span>
#include <string>

namespace marlkit::kb {

enum class program_mode { archiver, indexer };

// Prints the usage on the standard error stream and exits with a failure.
[[noreturn]] void usage_error(program_mode mode);

// Answers a first argument of --help or --version and exits; otherwise returns.
void answer_help_or_version(program_mode mode, std::span<const std::string> arguments);

}  // namespace marlkit::kb
