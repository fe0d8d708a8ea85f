// A debugging section in memory, and the reading and printing of the fields that dumps share.
#pragma once

#include <cstdint>
#include <string_view>

#include "support/byte_reader.h"
#include "support/bytes.h"

namespace marlkit::dwarf_dump {

struct debug_section {
  std::string_view name;
  byte_vector contents;
  byte_order order = byte_order::little;
  unsigned eh_addr_size = 4;
  // Set by a field of a size that cannot be read: nothing after it can be found.
  bool abandoned = false;

  size_t size() const { return contents.size(); }

  // A reader of [start, end), cut to the section. Its offsets are those of the section.
  byte_reader reader(uint64_t start = 0, uint64_t end = UINT64_MAX) const;
  byte_reader reader(byte_span block) const;

  // Fields whose size comes from the file. A size that no field has abandons the section.
  bool check_field_size(uint64_t field_size);
  uint64_t byte_get(byte_reader& in, uint64_t field_size);
  uint64_t byte_get_signed(byte_reader& in, uint64_t field_size);

  unsigned size_of_encoded_value(uint8_t encoding) const;
  // A pointer in an .eh_frame encoding. The section counts as lying at address 0.
  uint64_t get_encoded_value(byte_reader& in, uint8_t encoding) const;

  void print_heading() const;
  // Says so if the section is empty, and tells whether it is.
  bool display_if_empty() const;

 private:
  void abandon(uint64_t field_size);
};

// Prints an address and a blank.
void print_dwarf_vma(uint64_t value, unsigned size);
void display_block(byte_span block);

}  // namespace marlkit::dwarf_dump
