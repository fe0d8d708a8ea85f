// The text that --help prints.
#pragma once

#include <string_view>

namespace marlkit::vk {

void print_usage(std::string_view program_name);

}  // namespace marlkit::vk
