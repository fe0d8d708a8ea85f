// Complaints about debugging sections. They never end the run or change its status, and each
// message brings its own newline.
#pragma once

#include <string_view>

#include "support/format.h"

namespace marlkit::dwarf_dump {

void vwarn(const char* message, format_args args);
void verror(const char* message, format_args args);

template <typename... Args>
void warn(const char* message, const Args&... args) {
  vwarn(message, {args...});
}

template <typename... Args>
void error(const char* message, const Args&... args) {
  verror(message, {args...});
}

}  // namespace marlkit::dwarf_dump
