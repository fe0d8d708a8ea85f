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

// Nearly every line ends in one. The search for each goes faster than a look at every character.
size_t count_newlines(std::string_view text) {
  size_t count = 0;
  for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
    ++count;
  return count;
}

}  // namespace

listing_file_info::listing_file_info(const std::string& path) {
  // Line directives can name anything, and a pipe or a device might never end.
  std::optional<std::string> text = is_ordinary_file(path) ? read_file(path) : std::nullopt;
  if (!text)
    return;
  text_ = std::move(*text);
  // Each copy of a growing vector would take fresh memory.
  line_starts_.reserve(count_newlines(text_) + 1);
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

// A line ends where the next one starts, less the one or two characters of its line end. Its text
// holds no line end, so a line end just before the last one is the first of a pair.
size_t listing_file_info::end_of_line(uint64_t number) const {
  if (number == line_starts_.size())
    return text_.size();
  size_t end = line_starts_[number] - 1;
  if (end > line_starts_[number - 1] && is_line_end(text_[end - 1]))
    --end;
  return end;
}

std::string listing_file_info::line(uint64_t number, size_t width) const {
  if (number == 0 || number > line_starts_.size() || width == 0)
    return {};
  const size_t start = line_starts_[number - 1];
  const size_t length = end_of_line(number) - start;
  std::string shown = text_.substr(start, std::min(length, width - 1));
  if (number == line_starts_.size() && length + end_of_file_mark.size() < width)
    shown += end_of_file_mark;
  shown.resize(std::min(shown.size(), shown.find('\0')));
  return shown;
}

}  // namespace marlkit::qs
