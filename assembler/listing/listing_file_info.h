// A source file, read again for the listing. One that cannot be read has only empty lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace marlkit::qs {

class listing_file_info {
 public:
  explicit listing_file_info(const std::string& path);

  uint64_t linenum = 0;  // how many lines the listing has passed

  // Whether the listing has passed all there is.
  bool at_end() const { return linenum >= line_starts_.size(); }

  // Lines count from 1, and are cut to fit a field of `width` that keeps one column free.
  std::string line(uint64_t number, size_t width) const;

 private:
  // Where the text of the line of that number ends, before its line end.
  size_t end_of_line(uint64_t number) const;

  std::string text_;
  std::vector<size_t> line_starts_;  // where each line begins, behind the line end before it
};

}  // namespace marlkit::qs
