// Cutting a text into lines. A line ends at a line feed, a carriage return, or one of each in
// either order, as files from any host may have them.
#pragma once

#include <algorithm>
#include <string_view>

namespace marlkit {

inline constexpr std::string_view line_ends = "\r\n";

// Takes the first line off the front of `text`, and gives it without its end. The last line of a
// text may have no end.
inline std::string_view take_line(std::string_view& text) {
  const std::string_view line = text.substr(0, text.find_first_of(line_ends));
  text.remove_prefix(line.size());
  const bool has_pair = text.starts_with("\r\n") || text.starts_with("\n\r");
  text.remove_prefix(has_pair ? 2 : std::min<size_t>(text.size(), 1));
  return line;
}

}  // namespace marlkit
