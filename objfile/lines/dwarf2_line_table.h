// The rows of one unit's line program, sorted for lookup. The table owns the file names that it
// hands out, and borrows the section's bytes.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "objfile/lines/line_program.h"
#include "objfile/lines/range_index.h"

namespace marlkit {

// A program has a row for nearly every instruction, so rows are kept small: a row names its file
// by the slot of the name in its table.
struct dwarf_line_row {
  uint64_t address = 0;
  unsigned line = 1;
  unsigned file : 31 = 0;
  bool ends_sequence : 1 = false;
};

class dwarf_line_table {
 public:
  // Runs the program at which `in` stands, and passes it. Damage is reported.
  [[nodiscard]] bool decode_line_info(byte_reader& in, unsigned address_size,
                                      std::string_view compilation_directory);

  // The full name of a file of the program, by its number.
  std::string_view concat_filename(uint64_t number);

  const dwarf_line_row* find_row(uint64_t address) const;
  std::string_view file_name(const dwarf_line_row& row) const { return file_names_[row.file]; }

  // The addresses of each sequence that the program brought to an end.
  const std::vector<arange>& covered() const { return covered_; }

 private:
  // Its rows are rows_[first, end).
  struct dwarf_line_sequence {
    size_t first = 0;
    size_t end = 0;
    size_t highest = 0;  // while rows are being added
    arange range;        // once they are sorted
  };

  class program_runner;

  // The slots of the names that every table has.
  static constexpr unsigned no_file = 0;
  static constexpr unsigned unknown_file = 1;

  unsigned file_slot(uint64_t number);
  void add_line_info(const dwarf_line_row& row);
  std::span<dwarf_line_row> rows_of(const dwarf_line_sequence& sequence);
  std::span<const dwarf_line_row> rows_of(const dwarf_line_sequence& sequence) const;
  void sort_sequences();
  std::string full_name(const dwarf_file_entry& file) const;

  line_program_header header_;
  std::string_view compilation_directory_;
  std::deque<std::string> file_names_ = {"", "<unknown>"};  // by slot
  std::unordered_map<uint64_t, unsigned> file_slots_;       // by file number
  std::vector<dwarf_line_row> rows_;                        // of all sequences
  std::vector<dwarf_line_sequence> sequences_;
  std::vector<arange> covered_;

  // Where the last lookup ended: the number of a sequence and that of the first of its rows above
  // the address. A walk through the code asks for addresses in order.
  mutable size_t last_sequence_ = 0;
  mutable size_t rows_above_ = 0;
};

}  // namespace marlkit
