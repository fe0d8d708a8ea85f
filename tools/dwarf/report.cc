/*
 * Writes warnings and errors to stderr behind the program's name; messages arrive untranslated,
 * because complain looks up both prefix and message in the catalogue.
 */
#include "tools/dwarf/report.h"

#include "support/catalogue.h"
#include "support/program.h"

namespace marlkit::dwarf_dump {
namespace {

void complain(const char* prefix, const char* message, format_args args) {
  put_to(stderr, format(tr(prefix), program_name()) + vformat(tr(message), args));
}

}  // namespace

void vwarn(const char* message, format_args args) {
  complain("%s: Warning: ", message, args);
}

void verror(const char* message, format_args args) {
  complain("%s: Error: ", message, args);
}

}  // namespace marlkit::dwarf_dump
