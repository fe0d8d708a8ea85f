// The assembler's own version, as its banner, listings and debugging information give it.
#pragma once

#include <string_view>

#include "support/settings.h"

namespace marlkit::qs {

// The kit's version without the date that ends it.
inline constexpr std::string_view assembler_version =
    std::string_view(settings::version).substr(0, std::string_view(settings::version).rfind('.'));

}  // namespace marlkit::qs
