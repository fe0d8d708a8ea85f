/*
 * Opens the object file when the assembly starts and settles its fate when the process exits. The
 * constructor checks the name against the sources before opening, then registers two exit
 * handlers, which share kept_: one closes the file if keep() was called, the other removes it
 * unless that succeeded.
 */
#include "assembler/driver/output_file.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "support/files.h"
#include "support/program.h"

namespace marlkit::qs {
namespace {

// Where the empty name, standard input, is read from.
constexpr const char* standard_input = "/dev/stdin";

bool is_source(const options& settings, const std::string& name) {
  return std::ranges::any_of(settings.source_files, [&](const std::string& source) {
    // An empty source name is compared through the path of standard input.
    return would_overwrite(name, source.empty() ? standard_input : source);
  });
}

// Before anything is written. Not a fatal error, which would remove the object file.
void refuse_to_overwrite_sources(const options& settings, diagnostics& diag) {
  for (const std::string& name : settings.written_files()) {
    if (is_source(settings, name)) {
      diag.bad("can't create %s: %s", name, tr("it is a source file"));
      xexit(EXIT_FAILURE);
    }
  }
}

}  // namespace

output_file::output_file(const options& settings, diagnostics& diag)
    : name_(settings.out_file_name), diag_(diag) {
  if (name_ == "-")
    diag_.fatal("can't open a oxl on stdout %s", name_);
  refuse_to_overwrite_sources(settings, diag);
  object_ = oxl_openw(name_, settings.target_name());
  if (!object_ && oxl_get_error() == library_error::invalid_target)
    diag_.fatal("selected target format '%s' unknown", settings.target_name());
  if (!object_ || !oxl_set_format(*object_, object_format::object) ||
      !oxl_set_arch_mach(*object_, architecture::rx, default_machine))
    diag_.fatal("can't create %s: %s", name_, oxl_errmsg());
  if (settings.flag_traditional_format)
    object_->file_flags |= TRADITIONAL_FORMAT;

  // Two handlers, since closing may itself end the process.
  xatexit([this] {
    if (!kept_)
      unlink_if_ordinary(name_);
  });
  // Exit handlers run in reverse order of registration, so this one closes the file before the one
  // above decides whether to remove it.
  xatexit([this] { close(); });
}

void output_file::close() {
  // kept_ is false while the file is being closed and true again only after success, so a fatal
  // error in between leaves the file to be removed.
  if (!std::exchange(kept_, false))
    return;
  if (!oxl_close(object_))
    diag_.fatal("can't close %s: %s", name_, oxl_errmsg());
  kept_ = true;
}

}  // namespace marlkit::qs
