// Makes and owns the types of one model. A constructor that is given a null type where it needs
// one answers null, so a reader can nest calls and check once.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/bytes.h"
#include "tools/debuginfo/types.h"

namespace marlkit::debuginfo {

enum class aggregate_form { is_struct, is_union };

// What a class is made from.
struct debug_class_parts {
  std::vector<debug_field_record> fields;
  std::vector<debug_baseclass_record> baseclasses;
  std::vector<debug_method_record> methods;
  debug_type vtable_base = nullptr;
  bool owns_vtable = false;
};

class debug_type_store {
 public:
  using optional_arguments = std::optional<debug_argument_list>;

  debug_type_store() = default;
  debug_type_store(const debug_type_store&) = delete;
  debug_type_store& operator=(const debug_type_store&) = delete;

  // The model never copies a name. These give a text, or a section of them, the model's lifetime.
  std::string_view keep(std::string text) { return texts_.emplace_back(std::move(text)); }
  byte_span keep(byte_vector texts) { return text_sections_.emplace_back(std::move(texts)); }

  debug_type_slot& make_slot(debug_type type = nullptr);

  debug_type make_indirect_type(const debug_type_slot& slot, optional_name tag = {});
  debug_type make_void_type();
  debug_type make_int_type(uint32_t size, signedness sign);
  debug_type make_float_type(uint32_t size);
  debug_type make_bool_type(uint32_t size);
  debug_type make_complex_type(uint32_t size);
  debug_type make_struct_type(aggregate_form form, uint32_t size,
                              std::vector<debug_field_record> fields);
  debug_type make_object_type(aggregate_form form, uint32_t size, debug_class_parts parts);
  debug_type make_enum_type(debug_enumerators enumerators);
  debug_type make_pointer_type(debug_type target);
  debug_type make_reference_type(debug_type target);
  debug_type make_const_type(debug_type target);
  debug_type make_volatile_type(debug_type target);
  debug_type make_function_type(debug_type return_type, optional_arguments arguments = {});
  debug_type make_method_type(debug_type return_type, debug_type domain,
                              optional_arguments arguments);
  debug_type make_range_type(debug_type base, debug_bounds bounds);
  debug_type make_array_type(debug_type element, debug_type index, debug_bounds bounds,
                             bool is_string = false);
  debug_type make_set_type(debug_type element, bool is_bitstring);
  debug_type make_offset_type(debug_type base, debug_type target);

 protected:
  debug_type make_type(debug_type_kind kind, uint32_t size,
                       debug_type_node::payload_type payload = {});

 private:
  debug_type make_derived_type(debug_type_kind kind, debug_type target);
  const debug_argument_list* keep_arguments(optional_arguments arguments);

  std::deque<debug_type_node> nodes_;
  std::deque<debug_type_slot> slots_;
  std::deque<debug_class_record> classes_;
  std::deque<debug_enumerators> enums_;
  std::deque<debug_argument_list> argument_lists_;
  std::deque<std::string> texts_;
  std::deque<byte_vector> text_sections_;
};

// A type without operands, as the readers' tables of built-in types describe it.
struct scalar_description {
  debug_type_kind kind;  // void, int, float, complex or bool
  uint32_t size;
  signedness sign;
};

constexpr scalar_description void_scalar{DEBUG_KIND_VOID, 0, signedness::is_signed};

constexpr scalar_description signed_scalar(uint32_t size) {
  return {DEBUG_KIND_INT, size, signedness::is_signed};
}
constexpr scalar_description unsigned_scalar(uint32_t size) {
  return {DEBUG_KIND_INT, size, signedness::is_unsigned};
}
constexpr scalar_description float_scalar(uint32_t size) {
  return {DEBUG_KIND_FLOAT, size, signedness::is_signed};
}
constexpr scalar_description complex_scalar(uint32_t size) {
  return {DEBUG_KIND_COMPLEX, size, signedness::is_signed};
}
constexpr scalar_description bool_scalar(uint32_t size) {
  return {DEBUG_KIND_BOOL, size, signedness::is_signed};
}

debug_type make_scalar_type(debug_type_store& store, scalar_description scalar);

}  // namespace marlkit::debuginfo
