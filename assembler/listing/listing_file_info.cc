#include "assembler/listing/listing_file_info.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "support/files.h"

namespace marlkit::qs {
namespace {

constexpr std::string_view end_of_file_mark = "...";
constexpr std::string_view line_ends = "\n\r";

bool is_line_end(char c) {
  return line_ends.find(c) != std::string_view::npos;
}

}  // namespace

listing_file_info::listing_file_info(const std::string& path) {
  // Line directives can name anything, and a pipe or a device might never end.
  std::optional<std::string> text = is_ordinary_file(path) ? read_file(path) : std::nullopt;
  if (!text)
    return;
  text_ = std::move(*text);
  // Nearly every line ends in a newline. Counting them first spares a big file the copies of a
  // growing vector, and the peak of memory that the last copy makes.
  line_starts_.reserve(std::ranges::count(text_, '\n') + 1);
  line_starts_.push_back(0);
  for (size_t at = 0; at < text_.size(); ++at) {
    if (!is_line_end(text_[at]))
      continue;
    bool is_pair = is_line_end(text_[at + 1]) && text_[at + 1] != text_[at];
    if (is_pair)
      ++at;
    line_starts_.push_back(at + 1);
  }
}

std::string listing_file_info::line(uint64_t number, size_t width) const {
  if (number == 0 || number > line_starts_.size() || width == 0)
    return {};
  const std::string_view rest = std::string_view(text_).substr(line_starts_[number - 1]);
  const size_t length = std::min(rest.find_first_of(line_ends), rest.size());
  std::string shown(rest.substr(0, std::min(length, width - 1)));
  if (number == line_starts_.size() && length + end_of_file_mark.size() < width)
    shown += end_of_file_mark;
  shown.resize(std::min(shown.size(), shown.find('\0')));
  return shown;
}

}  // namespace marlkit::qs
