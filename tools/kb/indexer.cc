#include "tools/kb/indexer.h"

#include "objfile/core/recognition.h"
#include "tools/common/command_line.h"
#include "tools/common/host_files.h"
#include "tools/common/report.h"
#include "tools/kb/open_archive.h"
#include "tools/kb/usage.h"

namespace marlkit::kb {
namespace {

// The index that this kit writes has no date to renew, so only the checks are left to do.
int tablix_touch(const std::string& name) {
  if (get_file_size(name) < 1)
    return EXIT_FAILURE;
  unique_object_file archive = oxl_fopen(name, std::nullopt, "r+");
  if (!archive)
    oxl_fatal(name);
  std::vector<std::string_view> matching;
  if (!oxl_check_format_matches(*archive, object_format::archive, matching)) {
    report_unrecognised(name, matching);
    xexit(EXIT_FAILURE);
  }
  if (!archive->has_index)
    fatal("%s: no archive map to update", name);
  if (!oxl_cache_close(*archive))
    oxl_fatal(name);
  return EXIT_SUCCESS;
}

}  // namespace

int tablix_only(archiver_run& run, const std::string& archive_name) {
  if (get_file_size(archive_name) < 1)
    return EXIT_FAILURE;
  run.settings.write_armap = index_choice::wanted;
  std::optional<open_archive> archive = open_inarch(run, archive_name);
  if (!archive)
    return EXIT_FAILURE;
  write_archive(run, std::move(*archive));
  return EXIT_SUCCESS;
}

int run_indexer(std::span<const std::string> arguments) {
  answer_help_or_version(program_mode::indexer, arguments);
  if (arguments.empty() || arguments[0] == "-h" || arguments[0] == "-H")
    usage_error(program_mode::indexer);
  if (arguments[0] == "-V" || arguments[0] == "-v" || arguments[0].starts_with("--v"))
    print_version("tablix");

  archiver_run run;
  bool touch = arguments[0] == "-t";
  int status = EXIT_SUCCESS;
  for (const std::string& name : arguments.subspan(touch ? 1 : 0))
    status |= touch ? tablix_touch(name) : tablix_only(run, name);
  return status;
}

}  // namespace marlkit::kb
