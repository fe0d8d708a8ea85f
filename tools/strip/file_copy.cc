#include "tools/strip/file_copy.h"

#include <sys/stat.h>

#include "objfile/core/recognition.h"
#include "support/files.h"
#include "support/paths.h"
#include "tools/common/host_files.h"
#include "tools/common/rename.h"
#include "tools/common/report.h"
#include "tools/common/temporaries.h"
#include "tools/strip/archive_copy.h"
#include "tools/strip/object_copy.h"

namespace marlkit::strip {
namespace {

// The reason why a file is no object says more than the reason why it is no core file.
bool recognise(object_file& input) {
  std::vector<std::string_view> objects;
  std::vector<std::string_view> cores;
  if (oxl_check_format(input, object_format::archive) ||
      oxl_check_format_matches(input, object_format::object, objects))
    return true;
  const library_error object_error = oxl_get_error();
  if (oxl_check_format_matches(input, object_format::core, cores))
    return true;
  const library_error core_error = oxl_get_error();
  if (core_error != object_error)
    oxl_set_error(object_error);
  oxl_nonfatal_message({input.file_name});
  if (object_error == library_error::file_ambiguous)
    list_matching_formats(objects);
  if (core_error == library_error::file_ambiguous)
    list_matching_formats(cores);
  return false;
}

}  // namespace

bool copy_file(copy_settings& settings, const std::string& input_name,
               const std::string& output_name) {
  const int64_t size = get_file_size(input_name);
  if (size == 0)
    non_fatal("error: the input file '%s' is empty", input_name);
  if (size < 1)
    return false;
  const unique_object_file input = oxl_openr(input_name, settings.input_target);
  if (!input)
    return report_failure({input_name});
  if (!recognise(*input))
    return false;

  unique_object_file output = open_output(
      settings, output_name, settings.output_target.value_or(std::string(input->target->name)));
  if (!output)
    return report_failure({output_name});
  if (input->format == object_format::archive)
    return copy_archive(settings, *input, std::move(output));
  return copy_object(settings, *input, *output) == copy_result::copied &&
         (oxl_close(output) || report_failure({output_name}));
}

bool names_input(const std::string& output, const std::string& input) {
  if (lrealpath(output) == lrealpath(input))
    return true;
  // One name may also be reached through two mounts.
  file_status status{};
  return is_same_file(output, input) && stat(input.c_str(), &status) == 0 && status.st_nlink == 1;
}

bool carry_out(copy_settings& settings, const copy_request& request) {
  const std::string written = request.temporary.value_or(request.output);
  temporaries unfinished;
  unfinished.add_file(written);
  if (!copy_file(settings, request.input, written))
    return false;
  unfinished.keep_all();
  if (request.dates)
    set_times(written, *request.dates);
  return !request.temporary || smart_rename(written, request.output, settings.preserve_dates);
}

}  // namespace marlkit::strip
