// From an address or a symbol to a source line through DWARF 2 and 3.
// The format that asks keeps one stash for each file. Units are read only as far as the questions
// need, and the texts of the answers live as long as the stash.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "objfile/core/object_file.h"
#include "objfile/lines/dwarf2_unit.h"

namespace marlkit {

class dwarf2_stash {
 public:
  // `symbols` serve to relocate the debugging sections of an object.
  dwarf2_stash(object_file& file, symbol_span symbols) : sections_(file, symbols) {}

  std::optional<source_line> find_nearest_line(const section_record& section, uint64_t offset);
  // Where the symbol is declared.
  std::optional<source_line> find_line(const symbol_record& symbol);
  // Steps from the function last found to the one that it was inlined into.
  std::optional<source_line> find_inliner_info();

 private:
  enum class unit_state { unread, sound, damaged };

  struct known_unit {
    std::unique_ptr<comp_unit> unit;
    unit_state state = unit_state::unread;
  };

  bool read_next_unit();
  comp_unit* decoded_unit(size_t number);
  template <class Question>
  std::optional<source_line> ask_units_at(uint64_t address, Question ask);
  std::optional<source_line> find_variable(const symbol_record& symbol, uint64_t address);

  dwarf2_sections sections_;
  byte_reader unread_ = sections_.info();
  std::vector<known_unit> units_;
  range_index unit_index_;
  const funcinfo* inliner_chain_ = nullptr;

  // By name and address, in the order of the file; from the first `units_with_variables_` units.
  std::multimap<std::pair<std::string_view, uint64_t>, varinfo*> variables_;
  size_t units_with_variables_ = 0;
};

}  // namespace marlkit
