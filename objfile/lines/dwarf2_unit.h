// One compilation unit of DWARF 2 or 3, as far as the line lookup needs it: its header at once,
// and its lines, functions and variables on first need. It borrows the sections.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "objfile/lines/attribute_value.h"
#include "objfile/lines/dwarf2_line_table.h"
#include "objfile/lines/dwarf2_sections.h"
#include "objfile/lines/dwarf_fields.h"
#include "objfile/lines/range_index.h"

namespace marlkit {

// The addresses of a unit or a function. Ranges that touch are joined.
class arange_list {
 public:
  void arange_add(arange added);
  bool empty() const { return ranges_.empty() || ranges_.front().high == 0; }
  bool contains(uint64_t address) const;
  const std::vector<arange>& all() const { return ranges_; }

 private:
  std::vector<arange> ranges_;
  // Indexes of `ranges_`.
  std::map<uint64_t, size_t> by_low_;
  std::map<uint64_t, size_t> by_high_;
};

struct declaration {
  std::string_view name;
  std::string_view file;
  unsigned line = 0;
  const section_record* section = nullptr;  // that of the symbol which it was found for

  bool may_be_of(const symbol_record& symbol) const {
    return name == symbol.name && (!section || section == symbol.section);
  }
  source_line claim_for(const symbol_record& symbol) {
    section = symbol.section;
    return {.file_name = file, .line = line};
  }
};

// A subprogram, an entry point or an inlined copy of a function.
struct funcinfo : declaration {
  uint64_t first_range_length = 0;  // A function with a shorter range counts as lying inside.
  // Of an inlined copy: the function that it lies in, and the place of the call.
  const funcinfo* caller = nullptr;
  std::string_view call_file;
  unsigned call_line = 0;
};

struct varinfo : declaration {
  uint64_t address = 0;
  bool on_stack = true;
};

class comp_unit {
 public:
  explicit comp_unit(dwarf2_sections& sections) : sections_(sections) {}

  // Reads the rest of the header of the unit at `start`, and its first entry. `in` stands after the
  // initial length. Damage is reported.
  [[nodiscard]] bool parse(byte_reader in, size_t start, const initial_length& extent);

  // Reads the line program and the entries; to be called once, before the lookups.
  [[nodiscard]] bool decode();

  // As the first entry gives them.
  const arange_list& ranges() const { return ranges_; }
  const dwarf_line_table& lines() const { return lines_; }
  std::vector<varinfo>& variables() { return variables_; }

  // The innermost function at the address; given a symbol, of those that could be that symbol.
  funcinfo* find_function(uint64_t address, const symbol_record* symbol = nullptr);

 private:
  struct dwarf_attribute : attribute_value {
    uint64_t name;
  };

  bool read_header(byte_reader& in);
  void read_unit_entry(byte_reader& in, const dwarf_abbrev& abbrev);
  const dwarf_abbrev* find_abbrev(uint64_t number) const;
  dwarf_attribute read_attribute(byte_reader& in, const abbrev_attr& attribute);
  std::string_view indirect_string(uint64_t offset);
  void read_rangelist(arange_list& ranges, uint64_t offset);

  bool decode_line_info();
  bool scan_unit_for_symbols();
  funcinfo& read_function(byte_reader& in, const dwarf_abbrev& abbrev);
  void read_variable(byte_reader& in, const dwarf_abbrev& abbrev);
  void take_declaration_attribute(declaration& declared, const dwarf_attribute& attribute);
  std::string_view find_abstract_instance_name(const dwarf_attribute& reference,
                                               std::unordered_set<uint64_t>& visited);

  dwarf2_sections& sections_;
  size_t start_ = 0;
  unit_format format_;
  const abbrev_table* abbrevs_ = nullptr;
  byte_reader children_;  // from the first child to the unit's end

  std::string_view compilation_directory_;
  std::optional<uint64_t> line_offset_;
  uint64_t base_address_ = 0;
  arange_list ranges_;

  dwarf_line_table lines_;
  std::deque<funcinfo> functions_;
  range_index function_index_;
  std::vector<varinfo> variables_;
};

}  // namespace marlkit
