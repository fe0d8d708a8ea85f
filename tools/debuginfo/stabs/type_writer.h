// The type operations of the STABS writer, which build type strings on a stack.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tools/debuginfo/stabs/entry_table.h"
#include "tools/debuginfo/writer_ops.h"

namespace marlkit::debuginfo {

class stab_type_writer : public debug_writer_ops {
 public:
  explicit stab_type_writer(std::string_view output_name) : output_name_(output_name) {}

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
  bool start_struct_type(const aggregate_head& head) override;
  bool struct_field(const debug_field_record& field) override;
  bool end_struct_type() override;
  bool start_class_type(const aggregate_head& head, vtable_holder vtable) override;
  bool class_static_member(const debug_field_record& member) override;
  bool class_baseclass(const debug_baseclass_record& base) override;
  bool class_start_method(std::string_view name) override;
  bool class_method_variant(const debug_method_variant_record& variant) override;
  bool class_static_method_variant(const debug_method_variant_record& variant) override;
  bool class_end_method() override;
  bool end_class_type() override { return end_struct_type(); }
  bool typedef_type(std::string_view name) override;
  bool tag_type(optional_name name, uint32_t id, debug_type_kind kind) override;
  bool typdef(std::string_view name) override;

 protected:
  struct type_string {
    std::string text;
    int64_t number = 0;  // 0 or less when the text stands for no number of ours
    uint32_t size = 0;
    bool is_definition = false;  // it defines a number, so it must reach the output
  };

  type_string pop_type();
  // Puts a new number and '=' before the text.
  void give_number(type_string& type);

  stab_entry_table entries_;

 private:
  struct numbered_type {
    int64_t number = 0;
    uint32_t size = 0;
  };

  // The members come in another order than they are written in.
  struct open_aggregate {
    type_string type;
    size_t baseclass_count = 0;
    std::string baseclasses;
    std::string fields;
    std::string methods;
    std::string vtable;
  };

  bool push(type_string type);
  bool push_defined(numbered_type type);
  bool push_definition(std::string_view text, uint32_t size);
  bool push_cross_reference(std::string_view tag, debug_type_kind kind);
  std::string pop_into(type_string& whole);
  bool push_with_string_attribute(type_string type, bool is_string);
  bool qualify(char modifier, uint32_t size);
  bool derive(char modifier, uint32_t size);
  numbered_type& aggregate_with_id(uint32_t id);
  void add_variant(const debug_method_variant_record& variant, char marker);

  std::string_view output_name_;
  std::vector<type_string> stack_;
  std::vector<open_aggregate> aggregates_;
  int64_t next_number_ = 1;

  int64_t void_number_ = 0;
  std::map<std::pair<uint32_t, signedness>, int64_t> int_numbers_;
  std::array<int64_t, 17> float_numbers_{};                      // by size
  std::map<std::pair<int64_t, char>, int64_t> derived_numbers_;  // by target and modifier
  std::unordered_map<uint32_t, numbered_type> aggregates_by_id_;
  std::unordered_map<std::string_view, numbered_type> typedefs_;
};

}  // namespace marlkit::debuginfo
