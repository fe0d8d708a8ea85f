// The help texts. With a success status they go to the standard output, else to the error stream.
#pragma once

namespace marlkit::strip {

[[noreturn]] void strip_usage(int status);
[[noreturn]] void copy_usage(int status);

}  // namespace marlkit::strip
