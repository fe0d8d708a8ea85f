/*
 * Turns each message into a line on stderr, with the input place in front, and keeps the counts
 * that tell whether the run had errors. Errors and warnings go through report, which also tells
 * the observer; remarks, fatal errors and internal errors write directly and touch neither the
 * counts nor the observer. The first message of the run, of whatever kind, brings the header with
 * it.
 */
#include "assembler/diagnostics.h"

#include <cstdio>
#include <cstdlib>

#include "support/files.h"
#include "support/program.h"

namespace marlkit::qs {
namespace {

constexpr size_t longest_message = 1999;

// Values this close to zero are reported in decimal.
constexpr int64_t decimal_limit = 1024;

bool reads_well_in_decimal(int64_t value) {
  return value > -decimal_limit && value < decimal_limit;
}

// "assembler/input/scrubber.cc" gives "scrubber".
std::string_view module_name(source_location origin) {
  std::string_view name = origin.file_name();
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  name.remove_prefix(name.rfind('/') + 1);
  return name.substr(0, name.rfind('.'));
}

bool has_function_name(source_location origin) {
  return *origin.function_name() != '\0';
}

[[noreturn]] void ask_for_bug_report() {
  put_to(stderr, tr("Please report this bug.\n"));
  xexit(EXIT_FAILURE);
}

}  // namespace

// Puts the header in front as well when this is the first message of the run.
std::string diagnostics::place_prefix(source_place place) {
  if (!place.has_file())
    place = where();
  std::string prefix;
  const std::string& file = tracker_.file_name(place.file);
  if (!identified_) {
    identified_ = true;
    if (place.has_file())
      format_to(prefix, "%s: ", file);
    prefix += tr("Assembler messages:\n");
  }
  if (place.has_file())
    format_to(prefix, "%s:%u: ", file, place.line);
  return prefix;
}

void diagnostics::report(severity level, source_place place, std::string_view text) {
  bool is_error = level == severity::error;
  // A suppressed warning leaves before it is counted, so had_warnings does not include it and the
  // observer never hears of it.
  if (!is_error && options_.flag_no_warnings)
    return;
  ++(is_error ? error_count_ : warning_count_);
  // The cut applies to the text alone, not to the place in front, and the observer gets the
  // shortened text too.
  text = text.substr(0, longest_message);
  print_to(stderr, "%s%s%s\n", place_prefix(place), is_error ? tr("Error: ") : tr("Warning: "),
           text);
  if (observer_)
    observer_->message_reported(level, text);
}

void diagnostics::remark(std::string_view text) {
  print_to(stderr, "%s%s\n", place_prefix({}), text);
}

void diagnostics::die(std::string_view text) {
  print_to(stderr, "%s%s%s\n", place_prefix({}), tr("Fatal error: "), text);
  // The output goes before the exit, so that a failed run leaves no partial file behind.
  unlink_if_ordinary(options_.out_file_name);
  xexit(EXIT_FAILURE);
}

void diagnostics::abort(source_location origin) {
  put_to(stderr, place_prefix({}));
  if (has_function_name(origin))
    print_to(stderr, tr("Internal error, aborting at %s line %d in %s\n"), module_name(origin),
             origin.line(), origin.function_name());
  else
    print_to(stderr, tr("Internal error, aborting at %s line %d\n"), module_name(origin),
             origin.line());
  ask_for_bug_report();
}

void diagnostics::assertion_failed(source_location origin) {
  put_to(stderr, place_prefix({}) + tr("Internal error!\n"));
  if (has_function_name(origin))
    print_to(stderr, tr("Assertion failure in %s at %s line %d.\n"), origin.function_name(),
             module_name(origin), origin.line());
  else
    print_to(stderr, tr("Assertion failure at %s line %d.\n"), module_name(origin), origin.line());
  ask_for_bug_report();
}

void diagnostics::value_out_of_range(severity level, std::string_view prefix, int64_t value,
                                     int64_t min, int64_t max, source_place place) {
  std::string text;
  if (value >= min && value <= max) {
    // A value in range can only be misaligned, and a max below 2 implies no alignment above 1, so
    // such a call is a fault of the caller.
    if (max < 2)
      abort();
    // The lowest set bit of max is the alignment: with max 124 it is 4, so 6 is reported as not a
    // multiple of 4.
    text = format(tr("%s out of domain (%d is not a multiple of %d)"), prefix, value, max & -max);
  } else if (reads_well_in_decimal(value) && reads_well_in_decimal(min) &&
             reads_well_in_decimal(max)) {
    text = format(tr("%s out of range (%d is not between %d and %d)"), prefix, value, min, max);
  } else {
    // Negative numbers are shown in two's complement, so -1 becomes sixteen f digits. One large
    // bound is enough to bring all three numbers here: 5000 against 0 and 4095 is in hexadecimal.
    auto hex = [](int64_t number) { return format("%016lx", static_cast<uint64_t>(number)); };
    text = format(tr("%s out of range (0x%s is not between 0x%s and 0x%s)"), prefix, hex(value),
                  hex(min), hex(max));
  }
  report(level, place, text);
}

}  // namespace marlkit::qs
