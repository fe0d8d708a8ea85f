// The COFF storage classes that mean something for debugging.
#pragma once

#include <cstdint>

namespace marlkit::debuginfo {

// class_of() casts the raw byte of a symbol to this type unchecked, so the numbers must stay those
// of the file format, and a switch needs a default for bytes that have no name here.
enum class storage_class : uint8_t {
  automatic = 1,
  external = 2,
  is_static = 3,
  in_register = 4,
  external_definition = 5,
  undefined_label = 7,
  struct_member = 8,
  argument = 9,
  struct_tag = 10,
  union_member = 11,
  union_tag = 12,
  type_definition = 13,
  undefined_static = 14,
  enum_tag = 15,
  enum_member = 16,
  register_parameter = 17,
  bit_field = 18,
  block = 100,
  function = 101,
  end_of_members = 102,
  file = 103,
  line = 104,
  alias = 105,
  hidden = 106,
  weak_external = 127,
  end_of_function = 255,
};

}  // namespace marlkit::debuginfo
