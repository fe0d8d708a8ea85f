// The symbol lister's help text.
#pragma once

#include <cstdio>

namespace marlkit::yx {

[[noreturn]] void usage(FILE* stream, int status);

}  // namespace marlkit::yx
