// Command-line parsing over the C library's getopt_long, whose global state allows one parser at
// a time. The parser keeps its own copy of the arguments; the texts it hands out point into that.
#pragma once

#include <getopt.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marlkit {

enum class argument_kind {
  none = no_argument,
  required = required_argument,
  optional = optional_argument
};

struct long_option {
  const char* name;
  argument_kind argument;
  int code;  // The letter of the short form, or a number from first_long_only_code up.
};

inline constexpr int first_long_only_code = 256;
// The code of an unknown option or a missing argument.
inline constexpr int bad_option_code = '?';
// The code of an operand, when the short options begin with "-".
inline constexpr int operand_code = 1;

struct parsed_option {
  int code;
  std::optional<std::string_view> argument;
  int long_index;  // The row of the long options, or -1.
};

enum class long_option_style { two_dashes, one_or_two_dashes };

class option_parser {
 public:
  // `short_options` is written as for getopt.
  option_parser(std::span<const std::string> arguments, std::string short_options,
                std::span<const long_option> long_options,
                long_option_style style = long_option_style::two_dashes);
  option_parser(const option_parser&) = delete;
  option_parser& operator=(const option_parser&) = delete;

  // Nothing once the options end. Bad ones are reported on the standard error stream.
  std::optional<parsed_option> next();
  // The same, trying other long options from the current position.
  std::optional<parsed_option> next(std::span<const long_option> long_options,
                                    long_option_style style);

  void report_errors(bool report) { report_errors_ = report; }

  // The index of the next argument to be read.
  size_t position() const;
  void set_position(size_t position);

  // What is left once next() has returned nothing.
  std::vector<std::string> operands() const;

 private:
  std::optional<parsed_option> next_from(const std::vector<option>& table, long_option_style style);

  std::vector<std::string> arguments_;
  std::vector<char*> pointers_;
  std::string short_options_;
  std::vector<option> long_options_;
  long_option_style style_;
  bool report_errors_ = true;
};

}  // namespace marlkit
