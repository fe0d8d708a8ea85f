// The value of an attribute of a DWARF 2 or 3 entry. It points into the section that was read.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "support/byte_reader.h"

namespace marlkit {

// What the size of a value depends on, beside its form.
struct unit_format {
  unsigned version = 2;
  unsigned offset_size = 4;
  unsigned address_size = 4;

  bool has_address_size(uint64_t form) const;
};

struct attribute_value {
  uint64_t form = 0;  // never DW_FORM_indirect
  bool is_known_form = true;
  uint64_t number = 0;  // for DW_FORM_strp, the offset of the text
  std::string_view text;
  std::optional<byte_span> block;
};

// Nothing is read for an unknown form. A text or block that runs past the data ends there.
attribute_value read_attribute_value(byte_reader& in, uint64_t form, const unit_format& unit);

}  // namespace marlkit
