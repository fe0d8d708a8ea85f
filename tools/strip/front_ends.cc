/*
 * Picks the command line for the mode; `by_name` reads the first argument, so the list must not be
 * empty then.
 */
#include "tools/strip/front_ends.h"

namespace marlkit::strip {

int run_program(program_mode mode, std::span<const std::string> arguments) {
  const bool is_strip = mode == program_mode::by_name ? arguments.front().ends_with("strip")
                                                      : mode == program_mode::strip;
  return is_strip ? strip_main(arguments) : copy_main(arguments);
}

}  // namespace marlkit::strip
