// Reads and prints the attributes of the entries of one unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "objfile/lines/abbreviations.h"
#include "objfile/lines/attribute_value.h"
#include "tools/dwarf/debug_section.h"

namespace marlkit::dwarf_dump {

struct unit_header : unit_format {
  uint64_t offset = 0;
  uint64_t abbrev_offset = 0;
};

// In DWARF 2 and 3 some forms, given for a location or for ranges, point to a list.
bool is_list_offset(const attribute_value& value);

// A type's signature is shown byte by byte, as it is stored.
std::string signature_text(uint64_t signature, byte_order order);

// Whether the attribute's value is a location expression or a list of them.
bool is_location_attribute(uint64_t attribute);

// Borrows everything that it is given. `strings` is .debug_str, if the file has one.
class attribute_reader {
 public:
  attribute_reader(debug_section& section, const unit_header& unit, const abbrev_table& abbrevs,
                   const debug_section* strings)
      : section_(section), unit_(unit), abbrevs_(abbrevs), strings_(strings) {}

  attribute_value read_attr_value(byte_reader& in, uint64_t form);
  // Prints the attribute's whole line.
  attribute_value read_and_display_attr_value(byte_reader& in, const abbrev_attr& attribute,
                                              bool have_frame_base);

 private:
  void display_value(const attribute_value& value) const;
  std::string_view indirect_string(uint64_t offset) const;
  void display_note(uint64_t attribute, const attribute_value& value, uint64_t position,
                    bool have_frame_base);
  void display_import(const attribute_value& value, uint64_t position) const;

  debug_section& section_;
  const unit_header& unit_;
  const abbrev_table& abbrevs_;
  const debug_section* strings_;
};

}  // namespace marlkit::dwarf_dump
