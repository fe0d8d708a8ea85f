// What the STABS reader says about a string that it cannot, or can only just, make sense of.
#pragma once

#include <string_view>

#include "tools/debuginfo/complain.h"

namespace marlkit::debuginfo {

inline parse_failure bad_stab(std::string_view text) {
  complain("Bad stab: %s\n", text);
  return {};
}

inline void warn_stab(std::string_view text, const char* warning) {
  complain("Warning: %s: %s\n", tr(warning), text);
}

inline parse_failure stab_bad_demangle(std::string_view text) {
  complain("bad mangled name `%s'\n", text);
  return {};
}

}  // namespace marlkit::debuginfo
