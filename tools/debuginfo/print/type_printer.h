// What the two printing styles share: a stack of type texts and the operations that build C
// declarators on it. A text may hold one '|', which marks the place of the declared name.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/debuginfo/writer_ops.h"

namespace marlkit::debuginfo {

class type_printer : public debug_writer_ops {
 public:
  explicit type_printer(FILE* output) : output_(output) {}

  bool empty_type() override;
  bool void_type() override;
  bool int_type(uint32_t size, signedness sign) override;
  bool float_type(uint32_t size) override;
  bool complex_type(uint32_t size) override;
  bool bool_type(uint32_t size) override;
  bool enum_type(optional_name tag, const debug_enumerators* enumerators) override;
  bool pointer_type() override;
  bool function_type(argument_shape arguments) override;
  bool reference_type() override;
  bool range_type(debug_bounds bounds) override;
  bool array_type(debug_bounds bounds, bool is_string) override;
  bool set_type(bool is_bitstring) override;
  bool offset_type() override;
  bool method_type(bool has_domain, argument_shape arguments) override;
  bool const_type() override;
  bool volatile_type() override;
  bool class_start_method(std::string_view name) override;
  bool class_end_method() override { return true; }
  bool typedef_type(std::string_view name) override;
  bool tag_type(optional_name name, uint32_t id, debug_type_kind kind) override;
  bool end_function() override { return true; }

 protected:
  struct type_entry {
    std::string text;
    // The rest is for a struct or class whose members are being written.
    debug_visibility visibility = DEBUG_VISIBILITY_IGNORE;
    std::string_view method;
    std::string_view flavor;
    std::string parents;
  };

  static std::string tag_or_id(optional_name tag, uint32_t id);
  static std::string_view visibility_name(debug_visibility visibility);
  static std::string_view struct_keyword(aggregate_form form);
  static std::string_view class_keyword(aggregate_form form);

  bool push_type(std::string text);
  std::string pop_type();
  type_entry& top(size_t below = 0) { return stack_[stack_.size() - 1 - below]; }

  // Puts the text in the marker's place, or after the type when there is no marker.
  bool substitute_type(std::string_view text);
  // Pops the top type as the declaration of `name`; an empty name leaves the bare type.
  std::string pop_declaration(std::string_view name);

  std::string pop_parameter(std::string_view name, debug_parameter_kind kind);
  std::string pop_baseclass(const debug_baseclass_record& base);
  // The variant's context, if it has one, stays on the stack.
  std::string pop_method(const debug_method_variant_record& variant);
  // " vtable ..." or nothing.
  std::string pop_vtable_note(vtable_holder vtable);

  FILE* output_;

 private:
  std::string pop_argument_list(argument_shape arguments);

  std::vector<type_entry> stack_;
};

}  // namespace marlkit::debuginfo
