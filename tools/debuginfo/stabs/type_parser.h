// The STABS type grammar with its C++ extensions. The methods are spread over type_parser.cc,
// scalar_types.cc (ranges and the types that they encode) and struct_types.cc.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "tools/debuginfo/context.h"
#include "tools/debuginfo/stabs/text_cursor.h"
#include "tools/debuginfo/stabs/type_tables.h"

namespace marlkit::debuginfo {

constexpr bool starts_type_number(char c) {
  return is_digit(c) || c == '(' || c == '-';
}

// The type after a typedef name or a tag.
struct named_definition {
  debug_type type = nullptr;
  debug_type_slot* slot = nullptr;  // of the type number being defined, if one is
  bool is_self_reference = false;   // the type is only a cross reference to that very name
};

// Parses from a cursor that it borrows. Every failure is reported and gives null or false.
class stab_type_parser {
 public:
  stab_type_parser(debug_context& context, stab_type_tables& tables, text_cursor& text)
      : context_(context), tables_(tables), text_(text) {}

  debug_type parse_type() { return parse_definition(std::nullopt).type; }
  named_definition parse_definition(optional_name name);

 private:
  // What is known of the type being defined when its descriptor letter is reached.
  struct definition {
    std::string_view start;  // the text from the type's first character, for messages
    optional_name name;
    stab_type_number number = no_type_number;
    std::optional<uint32_t> size;
    bool is_string = false;
    bool is_self_reference = false;
  };

  struct range_bound {
    std::string_view text;
    int64_t value;
    bool overflowed;
  };

  // The method group being parsed.
  struct method_group {
    const definition& owner;
    std::string_view start;
    debug_method_record record;
    debug_type next_type = nullptr;  // read while looking for the previous variant's context
  };

  uint64_t parse_number();
  std::optional<uint64_t> parse_number_through(char separator);
  std::optional<stab_type_number> parse_type_number();
  bool parse_attributes(definition& type);
  debug_type parse_descriptor(definition& type);
  debug_type parse_alias(const definition& type);
  debug_type parse_cross_reference(definition& type);
  debug_type parse_offset_type(const definition& type);
  debug_type parse_method_type(const definition& type);
  debug_type parse_enum_type();
  debug_type parse_array_type(const definition& type);
  debug_type parse_array_index_type();

  std::optional<range_bound> parse_range_bound();
  debug_type parse_range_type(const definition& type);
  debug_type parse_sun_builtin_type();
  debug_type parse_sun_floating_type();

  debug_type parse_struct_type(const definition& type, aggregate_form form);
  bool parse_baseclasses(debug_class_parts& parts);
  bool parse_fields(debug_class_parts& parts);
  bool parse_abbreviated_field(debug_class_parts& parts);
  bool parse_field(debug_class_parts& parts);
  bool parse_methods(const definition& owner, debug_class_parts& parts);
  bool parse_method_variant(method_group& group);
  void parse_qualifiers(const method_group& group, debug_method_variant_record& variant);
  bool parse_virtual_slot(method_group& group, debug_method_variant_record& variant);
  bool complete_stub(const method_group& group, debug_method_variant_record& variant);
  bool parse_vtable_holder(const definition& owner, debug_class_parts& parts);

  debug_context& context_;
  stab_type_tables& tables_;
  text_cursor& text_;
  int depth_ = 0;
};

// The type named "int", or failing that a new one like it: the usual index type of an array.
debug_type default_index_type(debug_context& context);

}  // namespace marlkit::debuginfo
