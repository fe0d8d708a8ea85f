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

// Each error once, with its message; the enum and the messages are made from this list. The last
// is what a number that no error has reads as.
#define OXL_LIBRARY_ERRORS(ERROR)                                            \
  ERROR(no_error, "No error")                                                \
  ERROR(system_call, "System call error")                                    \
  ERROR(invalid_target, "Invalid oxl target")                                \
  ERROR(wrong_format, "File in wrong format")                                \
  /* An archive of another target's objects. */                              \
  ERROR(wrong_object_format, "Archive object file in wrong format")          \
  ERROR(invalid_operation, "Invalid operation")                              \
  ERROR(no_memory, "Memory exhausted")                                       \
  ERROR(no_symbols, "No symbols")                                            \
  ERROR(no_index, "Archive has no index; run tablix to add one")             \
  ERROR(no_more_archived_files, "No more archived files")                    \
  ERROR(malformed_archive, "Malformed archive")                              \
  ERROR(file_not_recognized, "File format not recognized")                   \
  ERROR(file_ambiguous, "File format is ambiguous")                          \
  ERROR(no_contents, "Section has no contents")                              \
  ERROR(nonrepresentable_section, "Nonrepresentable section on output")      \
  ERROR(no_debug_section, "Symbol needs debug section which does not exist") \
  ERROR(bad_value, "Bad value")                                              \
  ERROR(file_truncated, "File truncated")                                    \
  ERROR(file_too_big, "File too big")                                        \
  ERROR(on_input, "Error reading %s: %s")                                    \
  ERROR(invalid_error_code, "#<Invalid error code>")

enum class library_error {
#define OXL_LIBRARY_ERROR_ENUMERATOR(name, message) name,
  OXL_LIBRARY_ERRORS(OXL_LIBRARY_ERROR_ENUMERATOR)
#undef OXL_LIBRARY_ERROR_ENUMERATOR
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
