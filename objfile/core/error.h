// The library's last error, and the handler through which it reports trouble found in files.
// Both are process-wide.
#pragma once

#include <functional>
#include <string>
#include <variant>

#include "support/format.h"
#include "support/source_location.h"

namespace marlkit {

struct object_file;
struct section_record;

enum class library_error {
  no_error,
  system_call,
  invalid_target,
  wrong_format,
  wrong_object_format,  // An archive of another target's objects.
  invalid_operation,
  no_memory,
  no_symbols,
  no_index,
  no_more_archived_files,
  malformed_archive,
  file_not_recognized,
  file_ambiguous,
  no_contents,
  nonrepresentable_section,
  no_debug_section,
  bad_value,
  file_truncated,
  file_too_big,
  on_input,
  invalid_error_code,
};

library_error oxl_get_error();
// For system_call, errno is taken at this moment.
void oxl_set_error(library_error code);
// Sets on_input: `inner` happened while `input` was being read.
void oxl_set_error(const object_file& input, library_error inner);

// Sets the error and gives the result that says so: false, or the nullptr or nullopt passed.
template <class Result = bool>
Result oxl_fail(library_error code, Result failure = false) {
  oxl_set_error(code);
  return failure;
}

std::string oxl_errmsg(library_error code = oxl_get_error());
void oxl_perror(std::string_view text);

// The file's name, or "archive(member)".
std::string display_name(const object_file& file);
// The section's name, or "name[group]".
std::string display_name(const section_record& section);

// A handler gets the finished message, without the program's name or a closing newline.
using error_handler = std::function<void(std::string_view message)>;
error_handler oxl_set_error_handler(error_handler handler);
const error_handler& oxl_get_error_handler();
void oxl_set_error_program_name(std::string_view name);

class report_arg {
 public:
  report_arg(const object_file& file) : value_(&file) {}
  report_arg(const section_record& section) : value_(&section) {}
  template <std::convertible_to<format_arg> T>
  report_arg(const T& plain) : value_(format_arg(plain)) {}

  const auto& value() const { return value_; }

 private:
  std::variant<format_arg, const object_file*, const section_record*> value_;
};

// Translates and formats a message. Each "%B" takes the next file among the arguments and each
// "%A" the next section, wherever they stand; the other arguments feed the other directives.
std::string oxl_format_report(const char* pattern, std::initializer_list<report_arg> args);

template <class... Args>
void oxl_report(const char* pattern, const Args&... args) {
  oxl_get_error_handler()(oxl_format_report(pattern, {args...}));
}

// Reports a broken assumption of the library and goes on. Returns whether it held.
bool oxl_assert(bool holds, source_location where = source_location::current());

// Reports an internal error and ends the process at once, without exit handlers.
[[noreturn]] void _oxl_abort(source_location where = source_location::current());

// Prints a warning, once for each calling function.
void warn_deprecated(std::string_view what, source_location caller = source_location::current());

}  // namespace marlkit
