#include "tools/kb/archiver_run.h"

#include "support/catalogue.h"
#include "support/program.h"

namespace marlkit::kb {
namespace {

constexpr int command_failed_status = 9;

}  // namespace

void archiver_run::maybequit() const {
  if (!settings.interactive)
    xexit(command_failed_status);
}

void vcomplain(const char* message, format_args args) {
  std::fflush(stdout);
  vprint_to(stderr, tr(message), args);
}

}  // namespace marlkit::kb
