/*
 * Runs getopt_long or getopt_long_only over a private argument list and turns each result into a
 * parsed_option. Both forms of next() go through next_from(), differing only in table and style.
 * The place reached is the C library's global optind, which the constructor resets and position()
 * and operands() read.
 */
#include "support/options.h"

#include <algorithm>

namespace marlkit {
namespace {

std::vector<option> host_table(std::span<const long_option> long_options) {
  std::vector<option> table;
  table.reserve(long_options.size() + 1);
  // The null flag makes getopt_long return the row's code instead of storing it. The name is
  // borrowed, so its text must outlive the table.
  for (const long_option& row : long_options)
    table.push_back({row.name, static_cast<int>(row.argument), nullptr, row.code});
  // An all-zero row ends the table for getopt_long.
  table.push_back({});
  return table;
}

}  // namespace

option_parser::option_parser(std::span<const std::string> arguments, std::string short_options,
                             std::span<const long_option> long_options, long_option_style style)
    : arguments_(arguments.begin(), arguments.end()),
      short_options_(std::move(short_options)),
      long_options_(host_table(long_options)),
      style_(style) {
  for (std::string& argument : arguments_)
    pointers_.push_back(argument.data());
  pointers_.push_back(nullptr);
  optind = 0;  // Makes the C library start afresh.
}

std::optional<parsed_option> option_parser::next() {
  return next_from(long_options_, style_);
}

std::optional<parsed_option> option_parser::next(std::span<const long_option> long_options,
                                                 long_option_style style) {
  return next_from(host_table(long_options), style);
}

std::optional<parsed_option> option_parser::next_from(const std::vector<option>& table,
                                                      long_option_style style) {
  const auto parse = style == long_option_style::two_dashes ? getopt_long : getopt_long_only;
  opterr = report_errors_;
  // The index stays -1 for a short option, since getopt_long writes it only for a long one.
  parsed_option parsed{.long_index = -1};
  parsed.code = parse(static_cast<int>(arguments_.size()), pointers_.data(), short_options_.c_str(),
                      table.data(), &parsed.long_index);
  if (parsed.code == -1)
    return std::nullopt;
  if (optarg)
    parsed.argument = optarg;
  return parsed;
}

size_t option_parser::position() const {
  // optind is 0 until the first call, though reading starts at 1, after the program's name.
  return std::max(optind, 1);
}

void option_parser::set_position(size_t position) {
  optind = static_cast<int>(position);
}

std::vector<std::string> option_parser::operands() const {
  // Taken from pointers_, not arguments_, because getopt_long may reorder the pointers to bring
  // operands to the end. The bound serves an empty argument list, where position() is still 1.
  const size_t first = std::min(position(), arguments_.size());
  return {pointers_.begin() + static_cast<ptrdiff_t>(first), pointers_.end() - 1};
}

}  // namespace marlkit
