#include "fuzz/engines/internal_errors.h"

#if __has_attribute(no_builtin)
#define OUT_OF_THE_LIBRARY __attribute__((no_builtin))
#else
#define OUT_OF_THE_LIBRARY
#endif

namespace marlkit::fuzz {
namespace {

// Written out, and kept from the C library: libFuzzer learns the strings that a comparison meets
// while an input runs, and would soon put these into inputs that the programs echo in messages.
OUT_OF_THE_LIBRARY bool holds(std::string_view text, std::string_view part) {
  for (size_t start = 0; start + part.size() <= text.size(); ++start) {
    size_t length = 0;
    while (length < part.size() && text[start + length] == part[length])
      ++length;
    if (length == part.size())
      return true;
  }
  return false;
}

}  // namespace

bool reports_internal_error(std::string_view errors) {
  constexpr std::string_view signs[] = {
      "assertion fail",     "error, aborting at",     "error: aborting at", "Internal error!",
      "vk: internal error", "Please report this bug", ": out of memory\n"};
  for (const std::string_view sign : signs) {
    if (holds(errors, sign))
      return true;
  }
  return false;
}

}  // namespace marlkit::fuzz
