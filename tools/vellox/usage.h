// The dumper's help text.
#pragma once

#include <cstdio>

namespace marlkit::vellox {

// With this status only the options that ask for a dump are listed.
inline constexpr int no_action_status = 2;

[[noreturn]] void usage(FILE* stream, int status);

}  // namespace marlkit::vellox
