/*
 * Builds the tools' error lines and writes them to standard error. Messages are translated as
 * templates before their arguments go in. The functions that add the library's error text read its
 * last error at the time of printing, so they should be called before another library call can
 * change it.
 */
#include "tools/common/report.h"

#include "support/catalogue.h"

namespace marlkit {

void report(const char* message, format_args args) {
  print_to(stderr, "%s: %s\n", program_name(), vformat(tr(message), args));
}

void oxl_nonfatal(std::optional<std::string_view> file_name) {
  if (file_name)
    print_to(stderr, "%s: %s: %s\n", program_name(), *file_name, oxl_errmsg());
  else
    print_to(stderr, "%s: %s\n", program_name(), oxl_errmsg());
}

void oxl_fatal(std::optional<std::string_view> file_name) {
  oxl_nonfatal(file_name);
  xexit(EXIT_FAILURE);
}

void report_library_error(const error_place& place, const char* message, format_args args) {
  std::string line = concat({program_name(), ":"});
  // A given name wins over the file's own. With a file "a.o" and a section ".text", the line
  // begins "program:a.o[.text]".
  if (place.file_name)
    line += *place.file_name;
  else if (place.file)
    line += display_name(*place.file);
  if (place.file && place.section)
    format_to(line, "[%s]", place.section->name);
  if (message)
    format_to(line, ": %s", vformat(tr(message), args));
  print_to(stderr, "%s: %s\n", line, oxl_errmsg());
}

void list_matching_formats(std::span<const std::string_view> names) {
  std::string line = format(tr("%s: Matching formats:"), program_name());
  for (std::string_view name : names)
    format_to(line, " %s", name);
  put_to(stderr, line + '\n');
}

void report_unrecognised(std::string_view file_name, std::span<const std::string_view> matching) {
  oxl_nonfatal(file_name);
  // Candidates are listed just for an ambiguous file; for other errors `matching` is ignored.
  if (oxl_get_error() == library_error::file_ambiguous)
    list_matching_formats(matching);
}

}  // namespace marlkit
