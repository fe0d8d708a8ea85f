// Every message of the assembler: its form, the error and warning counts, and the exits for fatal
// and internal errors. Formats are translated here, so callers pass them as they are.
#pragma once

#include <cstdint>
#include <string_view>

#include "assembler/options.h"
#include "assembler/source_tracker.h"
#include "support/catalogue.h"
#include "support/format.h"
#include "support/source_location.h"

namespace marlkit::qs {

enum class severity : uint8_t { warning, error };

// Told of each counted message; the listing shows them under their lines.
class message_observer {
 public:
  virtual void message_reported(severity level, std::string_view text) = 0;

 protected:
  ~message_observer() = default;
};

class diagnostics {
 public:
  diagnostics(const options& settings, const source_tracker& tracker)
      : options_(settings), tracker_(tracker) {}

  void set_observer(message_observer* observer) { observer_ = observer; }

  // The current input place.
  source_place where() const { return tracker_.where(); }
  const source_tracker& tracker() const { return tracker_; }

  template <typename... Args>
  void bad(const char* text, const Args&... args) {
    report(severity::error, {}, format(tr(text), args...));
  }

  template <typename... Args>
  void warn(const char* text, const Args&... args) {
    report(severity::warning, {}, format(tr(text), args...));
  }

  // A place without a file stands for the current one.
  template <typename... Args>
  void bad_where(source_place place, const char* text, const Args&... args) {
    report(severity::error, place, format(tr(text), args...));
  }

  template <typename... Args>
  void warn_where(source_place place, const char* text, const Args&... args) {
    report(severity::warning, place, format(tr(text), args...));
  }

  // A remark that is neither marked nor counted.
  template <typename... Args>
  void tsktsk(const char* text, const Args&... args) {
    remark(format(tr(text), args...));
  }

  // Removes the output and ends the process with status 1, after the exit handlers.
  template <typename... Args>
  [[noreturn]] void fatal(const char* text, const Args&... args) {
    die(format(tr(text), args...));
  }

  // For faults of the assembler itself; no input may reach them.
  [[noreturn]] void abort(source_location origin = source_location::current());
  [[noreturn]] void bad_case(int64_t value, source_location origin = source_location::current()) {
    fatal("Case value %ld unexpected at line %d of file \"%s\"\n", value, origin.line(),
          origin.file_name());
  }
  void assert_that(bool holds, source_location origin = source_location::current()) {
    if (!holds)
      assertion_failed(origin);
  }

  // A value inside [min, max] is reported as misaligned, by the lowest set bit of max.
  void value_out_of_range(severity level, std::string_view prefix, int64_t value, int64_t min,
                          int64_t max, source_place place = {});

  unsigned had_errors() const { return error_count_; }
  unsigned had_warnings() const { return warning_count_; }

 private:
  void report(severity level, source_place place, std::string_view text);
  void remark(std::string_view text);
  [[noreturn]] void die(std::string_view text);
  [[noreturn]] void assertion_failed(source_location origin);
  std::string place_prefix(source_place place);

  const options& options_;
  const source_tracker& tracker_;
  message_observer* observer_ = nullptr;
  unsigned error_count_ = 0;
  unsigned warning_count_ = 0;
  bool identified_ = false;
};

}  // namespace marlkit::qs
