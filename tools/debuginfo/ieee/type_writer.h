// The type operations of the IEEE-695 writer; those for structs and classes are in
// aggregate_writer.cc. A type is defined once and then known by its index. It is global, and goes
// into a block that all units share, unless it clashes with a global one or is built from a local.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "objfile/core/name_hash_table.h"
#include "tools/debuginfo/ieee/codes.h"
#include "tools/debuginfo/ieee/output.h"
#include "tools/debuginfo/writer_ops.h"

namespace marlkit::debuginfo {

class ieee_type_writer : public debug_writer_ops {
 public:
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
  bool class_end_method() override { return true; }
  bool end_class_type() override;
  bool typedef_type(std::string_view name) override;
  bool tag_type(optional_name name, uint32_t id, debug_type_kind kind) override;
  bool typdef(std::string_view name) override;
  bool tag(std::string_view name) override;
  bool typed_constant(std::string_view name, uint64_t value) override;

 protected:
  struct written_type {
    uint32_t index = 0;  // for a type being defined, 0 asks for the next one
    uint32_t size = 0;
    bool is_unsigned = false;
    bool is_local = false;
    bool is_reference = false;
    std::string_view name;
  };

  written_type pop_type();
  uint32_t new_name_index() { return next_name_index_++; }
  // Writes the name and the start of a definition, and gives the type's index.
  uint32_t begin_definition(ieee_buffer& out, std::string_view name, uint32_t index = 0);
  // The whole block of global types; empty when there are none.
  ieee_buffer finish_global_types();

  ieee_buffer unit_types_;
  ieee_buffer unit_cxx_records_;

 private:
  // What a derived type is made from.
  struct derivation {
    ieee::type_code code;
    uint32_t operand_index = 0;
    debug_bounds bounds = {};  // of an array
    uint8_t qualifier = 0;

    auto operator<=>(const derivation&) const = default;
  };

  struct stacked_type {
    written_type type;
    // A procedure type is written only if it is used; that of a method never is.
    ieee_buffer unfiled;
    std::optional<derivation> cached_as;
  };

  struct tag_version {
    written_type type;
    debug_type_kind undefined_kind = DEBUG_KIND_ILLEGAL;  // set until it is defined
  };

  // The types that share a tag. Only the first is global.
  struct tag_entry : name_hash_entry {
    std::vector<tag_version> versions;
    std::unordered_map<uint32_t, size_t> place_by_id;
  };

  struct typedef_entry {
    written_type current;
    std::unordered_map<uint32_t, written_type> by_index;
  };

  struct enum_entry {
    uint32_t index = 0;
    bool is_defined = false;
    const debug_enumerators* enumerators = nullptr;
  };

  struct open_aggregate {
    written_type type;
    bool is_duplicate = false;  // of a global type that has been written
    ieee_buffer definition;
    // The rest is for classes.
    std::optional<ieee_cxx_record> members;
    ieee_buffer references;
    optional_name vtable_holder_name;  // empty for the class itself
    uint64_t largest_voffset = 0;
    std::string_view method;
  };

  bool push_type(const written_type& type);
  written_type pop_unused_type();
  ieee_buffer& block_for(const written_type& type);
  ieee_buffer& define_type(written_type type, std::string_view name = "");
  ieee_buffer* derive_type(written_type type, const derivation& from);
  bool qualified_type(ieee::qualifier qualifier);
  bool push_enum(uint32_t index);
  void define_enum(written_type type, std::string_view tag, const debug_enumerators* enumerators);
  bool refer_to_enum(std::string_view tag);

  tag_entry& tag_entry_for(optional_name tag, uint32_t id);
  tag_version& add_tag_version(tag_entry& entry, uint32_t id);
  void add_method_variant(const debug_method_variant_record& variant);
  void define_missing_tags(const tag_entry& entry);

  ieee_buffer global_types_;
  std::vector<stacked_type> stack_;
  std::vector<open_aggregate> aggregates_;
  uint32_t next_type_index_ = ieee::first_defined_type;
  uint32_t next_name_index_ = ieee::first_name_index;

  std::map<derivation, uint32_t> derived_types_;  // the global ones
  std::unordered_map<std::string_view, enum_entry> tagged_enums_;
  std::map<debug_enumerators, uint32_t> untagged_enums_;
  std::unordered_map<std::string_view, typedef_entry> typedefs_;
  name_hash_table<tag_entry> tags_;  // its order is that of the undefined tags in the output
};

}  // namespace marlkit::debuginfo
