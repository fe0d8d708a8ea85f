#include "assembler/listing/listing_file_info.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "support/files.h"

namespace marlkit::qs {
namespace {

constexpr std::string_view end_of_file_mark = "...";

bool is_line_end(char c) {
  return c == '\n' || c == '\r';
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
  lines_.reserve(std::ranges::count(text_, '\n') + 1);
  size_t start = 0;
  for (size_t at = 0; at < text_.size(); ++at) {
    if (!is_line_end(text_[at]))
      continue;
    lines_.push_back({start, at - start});
    bool is_pair = is_line_end(text_[at + 1]) && text_[at + 1] != text_[at];
    if (is_pair)
      ++at;
    start = at + 1;
  }
  lines_.push_back({start, text_.size() - start});
}

std::string listing_file_info::line(uint64_t number, size_t width) const {
  if (number == 0 || number > lines_.size() || width == 0)
    return {};
  extent whole = lines_[number - 1];
  std::string shown = text_.substr(whole.start, std::min(whole.length, width - 1));
  if (number == lines_.size() && whole.length + end_of_file_mark.size() < width)
    shown += end_of_file_mark;
  shown.resize(std::min(shown.size(), shown.find('\0')));
  return shown;
}

}  // namespace marlkit::qs
