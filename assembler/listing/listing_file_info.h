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
  std::string text_;
  // Where each line starts. A line ends at the first line end after its start.
  std::vector<size_t> line_starts_;
};

}  // namespace marlkit::qs
