#include "objfile/core/error.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <utility>

#include "objfile/core/object_file.h"
#include "support/catalogue.h"
#include "support/program.h"
#include "support/settings.h"

namespace marlkit {
namespace {

// By library_error.
constexpr const char* messages[] = {
#define OXL_LIBRARY_ERROR_MESSAGE(name, message) message,
    OXL_LIBRARY_ERRORS(OXL_LIBRARY_ERROR_MESSAGE)
#undef OXL_LIBRARY_ERROR_MESSAGE
};

void print_report(std::string_view message);

struct error_state {
  library_error code = library_error::no_error;
  int error_number = 0;
  std::string input_name;
  library_error input_code = library_error::no_error;
  error_handler handler = print_report;
  std::string program_name = "OXL";
  std::set<std::string> warned_functions;
};

error_state state;

void print_report(std::string_view message) {
  std::fflush(stdout);
  print_to(stderr, "%s: %s\n", state.program_name, message);
}

// The display name of the next argument of that type.
template <class T>
std::string take_name(const report_arg*& next, const report_arg* end) {
  next = std::find_if(next, end, [](const report_arg& arg) {
    return std::holds_alternative<const T*>(arg.value());
  });
  if (next == end)
    _oxl_abort();
  return display_name(*std::get<const T*>((next++)->value()));
}

void append_as_literal(std::string& pattern, std::string_view text) {
  for (const char c : text)
    pattern.append(c == '%' ? 2 : 1, c);
}

std::string with_names_filled_in(std::string_view pattern, std::initializer_list<report_arg> args) {
  const report_arg* next_file = args.begin();
  const report_arg* next_section = args.begin();
  std::string filled;
  while (!pattern.empty()) {
    const std::string_view piece = pattern.substr(0, pattern.front() == '%' ? 2 : 1);
    if (piece == "%B")
      append_as_literal(filled, take_name<object_file>(next_file, args.end()));
    else if (piece == "%A")
      append_as_literal(filled, take_name<section_record>(next_section, args.end()));
    else
      filled += piece;
    pattern.remove_prefix(piece.size());
  }
  return filled;
}

}  // namespace

library_error oxl_get_error() {
  return state.code;
}

void oxl_set_error(library_error code) {
  state.code = code;
  if (code == library_error::system_call)
    state.error_number = errno;
}

void oxl_set_error(const object_file& input, library_error inner) {
  if (inner >= library_error::on_input)
    _oxl_abort();
  if (inner != state.code)
    oxl_set_error(inner);
  state.code = library_error::on_input;
  state.input_name = input.file_name;
  state.input_code = inner;
}

std::string oxl_errmsg(library_error code) {
  if (code == library_error::system_call)
    return xstrerror(state.error_number);
  const auto row = std::min(static_cast<size_t>(code), std::size(messages) - 1);
  const char* message = tr_in(library_domain, messages[row]);
  if (code == library_error::on_input)
    return format(message, state.input_name, oxl_errmsg(state.input_code));
  return message;
}

void oxl_perror(std::string_view text) {
  std::fflush(stdout);
  if (text.empty())
    print_to(stderr, "%s\n", oxl_errmsg());
  else
    print_to(stderr, "%s: %s\n", text, oxl_errmsg());
}

std::string display_name(const object_file& file) {
  if (file.containing_archive)
    return format("%s(%s)", file.containing_archive->file_name, file.file_name);
  return file.file_name;
}

std::string display_name(const section_record& section) {
  if (const auto group = section.owner ? section.owner->target->group_name(section) : std::nullopt)
    return format("%s[%s]", section.name, *group);
  return std::string(section.name);
}

error_handler oxl_set_error_handler(error_handler handler) {
  return std::exchange(state.handler, std::move(handler));
}

const error_handler& oxl_get_error_handler() {
  return state.handler;
}

void oxl_set_error_program_name(std::string_view name) {
  state.program_name = name;
}

std::string oxl_format_report(const char* pattern, std::initializer_list<report_arg> args) {
  std::vector<format_arg> plain;
  for (const report_arg& arg : args) {
    if (const auto* value = std::get_if<format_arg>(&arg.value()))
      plain.push_back(*value);
  }
  return vformat(with_names_filled_in(tr_in(library_domain, pattern), args),
                 std::span<const format_arg>(plain));
}

bool oxl_assert(bool holds, source_location where) {
  if (!holds)
    oxl_report("OXL %s assertion fail %s:%d", settings::version_text, where.file_name(),
               where.line());
  return holds;
}

void _oxl_abort(source_location where) {
  if (*where.function_name() != '\0')
    oxl_report("OXL %s internal error, aborting at %s line %d in %s\n", settings::version_text,
               where.file_name(), where.line(), where.function_name());
  else
    oxl_report("OXL %s internal error, aborting at %s line %d\n", settings::version_text,
               where.file_name(), where.line());
  oxl_report("Please report this bug.\n");
  std::_Exit(EXIT_FAILURE);
}

void warn_deprecated(std::string_view what, source_location caller) {
  const std::string_view function = caller.function_name();
  if (!state.warned_functions.emplace(function).second)
    return;
  std::fflush(stdout);
  if (function.empty())
    print_to(stderr, tr_in(library_domain, "Deprecated %s called\n"), what);
  else
    print_to(stderr, tr_in(library_domain, "Deprecated %s called at %s line %d in %s\n"), what,
             caller.file_name(), caller.line(), function);
}

}  // namespace marlkit
