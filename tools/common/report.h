// How the tools report trouble: on the standard error stream, after the program's name.
#pragma once

#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>

#include "objfile/core/object_file.h"
#include "support/format.h"
#include "support/program.h"

namespace marlkit {

// Translates the message and ends it with a newline.
void report(const char* message, format_args args);

template <class... Args>
void non_fatal(const char* message, const Args&... args) {
  report(message, {args...});
}

template <class... Args>
[[noreturn]] void fatal(const char* message, const Args&... args) {
  report(message, {args...});
  xexit(EXIT_FAILURE);
}

// These report the library's last error.
void oxl_nonfatal(std::optional<std::string_view> file_name = {});
[[noreturn]] void oxl_fatal(std::optional<std::string_view> file_name = {});

// Where an error happened. A file stands in for a missing name; a section needs its file.
struct error_place {
  std::optional<std::string_view> file_name;
  const object_file* file = nullptr;
  const section_record* section = nullptr;
};

void report_library_error(const error_place& place, const char* message, format_args args);

// Prints "program:file[section]: message: error". The message may be left out.
template <class... Args>
void oxl_nonfatal_message(const error_place& place, const char* message = nullptr,
                          const Args&... args) {
  report_library_error(place, message, {args...});
}

// The same, for a step that ends with the report: gives false.
template <class... Args>
bool report_failure(const error_place& place, const char* message = nullptr, const Args&... args) {
  report_library_error(place, message, {args...});
  return false;
}

// The names of the formats that a file could be, on one line.
void list_matching_formats(std::span<const std::string_view> names);

// Reports why a file was not recognised, with the candidates when there were several.
void report_unrecognised(std::string_view file_name, std::span<const std::string_view> matching);

}  // namespace marlkit
