// What a program writes on an internal error or when memory runs out: findings, although the
// program ends as it does after any other error.
#pragma once

#include <string_view>

namespace marlkit::fuzz {

bool reports_internal_error(std::string_view errors);

}  // namespace marlkit::fuzz
