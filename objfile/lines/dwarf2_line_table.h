// The rows of one unit's line program, sorted for lookup. The table owns the file names that it
// hands out, and borrows the section's bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "objfile/lines/line_program.h"
#include "objfile/lines/range_index.h"

namespace marlkit {

struct dwarf_line_row {
  uint64_t address = 0;
  std::string_view file_name;
  unsigned line = 1;
  bool ends_sequence = false;
};

class dwarf_line_table {
 public:
  // Runs the program at which `in` stands, and passes it. Damage is reported.
  [[nodiscard]] bool decode_line_info(byte_reader& in, unsigned address_size,
                                      std::string_view compilation_directory);

  // The full name of a file of the program, by its number.
  std::string_view concat_filename(uint64_t number);

  const dwarf_line_row* find_row(uint64_t address) const;

  // The addresses of each sequence that the program brought to an end.
  const std::vector<arange>& covered() const { return covered_; }

 private:
  struct dwarf_line_sequence {
    std::vector<dwarf_line_row> rows;
    size_t highest = 0;  // while rows are being added
    arange range;        // once they are sorted
  };

  class program_runner;

  void add_line_info(const dwarf_line_row& row);
  void sort_sequences();
  std::string full_name(const dwarf_file_entry& file) const;

  line_program_header header_;
  std::string_view compilation_directory_;
  std::unordered_map<uint64_t, std::string> full_names_;  // by file number
  std::vector<dwarf_line_sequence> sequences_;
  std::vector<arange> covered_;
};

}  // namespace marlkit
