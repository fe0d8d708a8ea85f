// From an address to a source line through DWARF 1, in the sections .debug and .line.
// The format that asks keeps one stash for each file; the texts of the answers live as long as it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "objfile/core/object_file.h"
#include "objfile/lines/range_index.h"
#include "support/byte_reader.h"

namespace marlkit {

class dwarf1_stash {
 public:
  // `symbols` serve to relocate the debugging sections of an object.
  dwarf1_stash(object_file& file, symbol_span symbols);

  std::optional<source_line> find_nearest_line(const section_record& section, uint64_t offset);

 private:
  enum class unit_state { unread, sound, damaged };

  struct dwarf1_unit {
    std::string_view name;
    std::optional<uint32_t> line_offset;
    std::optional<size_t> first_child;

    // Read on first need. Each index numbers the elements of the vector before it.
    unit_state state = unit_state::unread;
    std::vector<unsigned> lines;
    range_index line_index;
    std::vector<std::string_view> functions;
    range_index function_index;
  };

  std::optional<byte_vector> read_section(std::string_view name);
  dwarf1_unit* find_unit(uint64_t address);
  bool read_lines(dwarf1_unit& unit);
  bool read_functions(dwarf1_unit& unit) const;
  byte_reader entries() const { return {debug_, file_.data_order()}; }

  object_file& file_;
  symbol_vector symbols_;
  byte_vector debug_;
  std::optional<byte_vector> line_tables_;
  size_t next_entry_ = 0;
  std::vector<dwarf1_unit> units_;
  range_index unit_index_;
};

}  // namespace marlkit
