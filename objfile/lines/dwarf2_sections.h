// The DWARF 2 and 3 sections behind one file's line lookup, each read on first need.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "objfile/core/object_file.h"
#include "objfile/lines/abbreviations.h"
#include "support/byte_reader.h"

namespace marlkit {

// Reports damaged debugging information and sets the library's error.
template <class... Args>
void dwarf_error(const char* message, const Args&... args) {
  oxl_report(message, args...);
  oxl_set_error(library_error::bad_value);
}

using section_placements = std::map<section_record*, uint64_t, std::less<>>;

class dwarf2_sections {
 public:
  // Reads .debug_info from the file or from its separate debugging file. When there is none, or it
  // cannot be read, info() is empty.
  dwarf2_sections(object_file& file, symbol_span symbols);

  // The address that the debugging information gives to the section's first byte.
  uint64_t address_of(const section_record& section) const;

  // All info sections, one after another.
  byte_reader info() const { return {info_, order_}; }
  // Where the info section that holds this offset of info() starts.
  size_t info_section_start(size_t offset) const;

  // Each is a reader at `offset`. A missing section or a bad offset is reported.
  std::optional<byte_reader> lines(uint64_t offset) { return read_table(lines_, offset); }
  std::optional<byte_reader> strings(uint64_t offset) { return read_section(strings_, offset); }
  std::optional<byte_reader> ranges(uint64_t offset) { return read_table(ranges_, offset); }
  const abbrev_table* abbreviations(uint64_t offset);

  // To be told the size of each line program and range list that has been read. Entries that all
  // name one long table would let a small file fill the memory, so in the end tables are refused.
  void count_table(size_t size) { table_bytes_read_ += size; }

 private:
  struct lazy_section {
    std::string_view name;
    std::string_view compressed_name;
    std::optional<byte_vector> contents;
  };

  void place_sections(object_file& file);
  bool find_data_file(object_file& file);
  bool load_info();
  std::optional<byte_vector> load(section_record& section, bool relocate);
  std::optional<byte_reader> read_section(lazy_section& wanted, uint64_t offset);
  std::optional<byte_reader> read_table(lazy_section& wanted, uint64_t offset);

  unique_object_file separate_file_;
  object_file* data_file_ = nullptr;
  symbol_vector symbols_;
  byte_order order_ = byte_order::little;
  // In an object all sections start at 0. They get these addresses while relocations are applied.
  section_placements placements_;

  byte_vector info_;
  std::vector<size_t> info_starts_;
  lazy_section abbrevs_ = {".debug_abbrev", ".zdebug_abbrev"};
  lazy_section lines_ = {".debug_line", ".zdebug_line"};
  lazy_section strings_ = {".debug_str", ".zdebug_str"};
  lazy_section ranges_ = {".debug_ranges", ".zdebug_ranges"};
  std::unordered_map<uint64_t, abbrev_table> abbrev_tables_;  // by offset
  uint64_t bytes_loaded_ = 0;
  uint64_t table_bytes_read_ = 0;
};

}  // namespace marlkit
