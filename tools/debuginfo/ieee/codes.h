// The numbers of the IEEE-695 debugging records, shared by the reader and the writer.
#pragma once

#include <cstdint>
#include <string_view>

namespace marlkit::debuginfo::ieee {

// A number up to this is its own encoding; a larger one follows a byte that gives its length.
constexpr uint8_t largest_short_number = 0x7f;
constexpr uint8_t long_number = 0x80;
constexpr uint8_t last_long_number = 0x88;

// A name follows its length; one too long for a short number has one of these first.
constexpr uint8_t one_byte_length = 0xde;
constexpr uint8_t two_byte_length = 0xdf;

constexpr uint8_t first_record_code = 0xe0;
constexpr uint8_t asn_record = 0xe2;  // assigns a value
constexpr uint8_t nn_record = 0xf0;   // introduces a name
constexpr uint8_t atn_record = 0xf1;  // gives a name an attribute
constexpr uint8_t ty_record = 0xf2;   // defines a type
constexpr uint8_t bb_record = 0xf8;   // begins a block
constexpr uint8_t be_record = 0xf9;   // ends it
constexpr uint8_t variable_n = 0xce;  // comes before the index of a name

// In expressions, which are postfix.
constexpr uint8_t comma = 0x90;
constexpr uint8_t plus = 0xa5;
constexpr uint8_t minus = 0xa6;
constexpr uint8_t section_address = 0xd2;

constexpr uint32_t first_name_index = 32;
constexpr uint32_t first_defined_type = 256;
constexpr uint64_t unknown_argument_count = ~uint64_t{0};

enum builtin : uint32_t {
  builtin_unknown = 0,
  builtin_void = 1,
  builtin_signed_char = 2,  // each signed integer is followed by its unsigned form
  builtin_signed_short = 4,
  builtin_signed_long = 6,
  builtin_signed_long_long = 8,
  builtin_float = 10,  // then the floating types of 8, 12 and 16 bytes
  builtin_quoted_string = 14,
  builtin_int = 16,
  builtin_char = 19,
  builtin_bcd_float = 25,
  builtin_pointer_offset = 32,  // added to a built-in type, gives the pointer to it
  builtin_void_pointer = builtin_pointer_offset + builtin_void,
  BUILTIN_TYPE_COUNT = 60,
};

enum block_kind : uint8_t {
  local_types_block = 1,
  global_types_block = 2,
  module_block = 3,
  global_function_block = 4,
  source_file_block = 5,
  local_function_block = 6,  // without a name, a lexical block
  assembler_module_block = 10,
  section_block = 11,
};

enum type_code : uint8_t {
  sized_unknown_code = '!',
  array_code = 'A',
  bounded_array_code = 'C',
  simple_enum_code = 'E',
  bit_struct_code = 'G',
  enum_code = 'N',
  small_pointer_code = 'O',
  pointer_code = 'P',
  range_code = 'R',
  struct_code = 'S',
  typedef_code = 'T',
  union_code = 'U',
  void_code = 'V',
  external_procedure_code = 'X',
  zero_based_array_code = 'Z',
  column_array_code = 'a',
  complex_code = 'c',
  double_complex_code = 'd',
  pascal_file_code = 'f',
  bit_field_code = 'g',
  qualifier_code = 'n',
  set_code = 's',
  other_void_code = 'v',
  procedure_code = 'x',
};

enum qualifier : uint8_t { const_qualifier = 1, volatile_qualifier = 2 };

enum attribute : uint8_t {
  automatic_attribute = 1,
  register_attribute = 2,
  static_attribute = 3,
  external_function_attribute = 4,
  external_variable_attribute = 5,
  line_attribute = 7,
  global_attribute = 8,
  lifetime_attribute = 9,
  locked_register_attribute = 10,
  common_attribute = 11,
  based_attribute = 12,
  constant_attribute = 16,
  assembler_static_attribute = 19,
  procedure_misc_attribute = 62,
  variable_misc_attribute = 63,
  module_misc_attribute = 64,
  string_attribute = 65,
};

// C++ information travels in miscellaneous records with this id, most of them inside a procedure
// that exists only to hold them.
constexpr uint64_t cxx_misc_id = 80;
constexpr std::string_view cxx_procedure = "__XRYCPP";

enum cxx_category : uint8_t {
  defaults_category = 'B',
  misc_category = 'M',
  reference_category = 'R',
  class_category = 'T',
  member_pointer_category = 'z',
};

enum class_kind : uint8_t { plain_class = 'o', union_class = 'u' };

enum class_spec : uint8_t {
  base_spec = 'b',
  data_spec = 'd',
  method_spec = 'm',
  overhead_spec = 'o',
  virtual_method_spec = 'v',
  vtable_spec = 'z',
};

enum reference_scope : uint8_t {
  global_reference,
  static_reference,
  local_reference,
  member_reference,
};

constexpr uint64_t member_public = 0;
constexpr uint64_t member_private = 1;
constexpr uint64_t member_protected = 2;
constexpr uint64_t member_visibility_mask = 3;
constexpr uint64_t member_static = 0x4;
constexpr uint64_t member_friend = 0x10;
constexpr uint64_t member_const = 0x20;
constexpr uint64_t member_volatile = 0x40;

constexpr uint64_t base_private = 0x1;
constexpr uint64_t base_virtual = 0x2;

}  // namespace marlkit::debuginfo::ieee
