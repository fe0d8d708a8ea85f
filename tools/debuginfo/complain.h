// How the debugging-information modules report: straight to the standard error stream, without
// the program's name and without the library's error handler.
#pragma once

#include <cstdio>

#include "support/catalogue.h"
#include "support/format.h"

namespace marlkit::debuginfo {

// Stands for the failure of whatever is being parsed or made: false or null.
struct parse_failure {
  operator bool() const { return false; }
  template <typename Node>
  operator Node*() const {
    return nullptr;
  }
};

template <typename... Args>
void complain(const char* message, const Args&... args) {
  print_to(stderr, tr(message), args...);
}

}  // namespace marlkit::debuginfo
