// Appends the kinds of value that DWARF is made of to the current section.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "assembler/debug/dwarf_sections.h"

namespace marlkit::qs {

class dwarf_emitter {
 public:
  static constexpr unsigned offset_size = 4;
  static constexpr unsigned version = 2;

  explicit dwarf_emitter(const dwarf_output& out) : out_(out) {}

  unsigned address_size() const { return out_.output.arch->bits_per_address / 8; }

  // Makes a debugging section current.
  section_record& enter(std::string_view name);

  void bytes(std::initializer_list<int> values);
  void number(uint64_t value, unsigned size) { out_.sections.append_number(value, size); }
  void uleb128(uint64_t value) { out_.sections.append_leb128(value, leb128_kind::uleb128); }
  void string(std::string_view text) { out_.sections.append_string(text); }
  void zeros(size_t count) { out_.sections.frag_more(count); }

  // Values that a fixup supplies.
  void address(asm_symbol& label) { fixed_up(expression::symbol(label), address_size()); }
  void length(asm_symbol& start, asm_symbol& end);
  void section_offset(section_record& section);

  // A field that counts the bytes from behind itself up to the matching end_length.
  struct length_field {
    frag& fragment;
    uint32_t where;
  };
  length_field begin_length();
  void end_length(const length_field& field);

 private:
  length_field reserve(unsigned size);
  void fixed_up(const expression& value, unsigned size);

  const dwarf_output& out_;
};

}  // namespace marlkit::qs
