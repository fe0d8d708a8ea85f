// The interface through which a model is written out, and the walk that drives it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tools/debuginfo/context.h"

namespace marlkit::debuginfo {

// The opening of a struct, union or class.
struct aggregate_head {
  optional_name tag;
  uint32_t id;  // 0 when the body is not known
  aggregate_form form;
  uint32_t size;
};

// Who holds the virtual-table pointer of a class.
enum class vtable_holder { none, self, base };

// How many argument types a function or method type has on the stack.
struct argument_shape {
  std::optional<size_t> count;  // absent when the arguments are unknown
  bool varargs = false;
};

// A writer is a stack machine. The walk writes the operands of an operation first, in the order in
// which the comments name them, so the last named is on top. Every operation whose name ends in
// "_type" leaves one type in place of its operands. A false answer ends the walk.
class debug_writer_ops {
 public:
  virtual ~debug_writer_ops() = default;

  virtual bool start_compilation_unit(std::string_view file) = 0;
  virtual bool start_source(std::string_view file) = 0;

  // Without operands.
  virtual bool empty_type() = 0;
  virtual bool void_type() = 0;
  virtual bool int_type(uint32_t size, signedness sign) = 0;
  virtual bool float_type(uint32_t size) = 0;
  virtual bool complex_type(uint32_t size) = 0;
  virtual bool bool_type(uint32_t size) = 0;
  virtual bool enum_type(optional_name tag, const debug_enumerators* enumerators) = 0;

  // Target.
  virtual bool pointer_type() = 0;
  // Return type, arguments.
  virtual bool function_type(argument_shape arguments) = 0;
  // Target.
  virtual bool reference_type() = 0;
  // Base type.
  virtual bool range_type(debug_bounds bounds) = 0;
  // Element type, index type.
  virtual bool array_type(debug_bounds bounds, bool is_string) = 0;
  // Element type.
  virtual bool set_type(bool is_bitstring) = 0;
  // Base type, target.
  virtual bool offset_type() = 0;
  // Return type, arguments, the domain if there is one.
  virtual bool method_type(bool has_domain, argument_shape arguments) = 0;
  // Target.
  virtual bool const_type() = 0;
  virtual bool volatile_type() = 0;

  // A struct or class is pushed by its start and stays; each member pops its own type into it.
  virtual bool start_struct_type(const aggregate_head& head) = 0;
  virtual bool struct_field(const debug_field_record& field) = 0;
  virtual bool end_struct_type() = 0;
  // The virtual-table base, for vtable_holder::base.
  virtual bool start_class_type(const aggregate_head& head, vtable_holder vtable) = 0;
  virtual bool class_static_member(const debug_field_record& member) = 0;
  virtual bool class_baseclass(const debug_baseclass_record& base) = 0;
  virtual bool class_start_method(std::string_view name) = 0;
  // The context if the variant has one, the method type.
  virtual bool class_method_variant(const debug_method_variant_record& variant) = 0;
  virtual bool class_static_method_variant(const debug_method_variant_record& variant) = 0;
  virtual bool class_end_method() = 0;
  virtual bool end_class_type() = 0;

  // References to names. A type that mentions its own typedef name does so before `typdef`.
  virtual bool typedef_type(std::string_view name) = 0;
  virtual bool tag_type(optional_name name, uint32_t id, debug_type_kind kind) = 0;

  // Definitions of names. Each pops the name's type, but for the two untyped constants.
  virtual bool typdef(std::string_view name) = 0;
  virtual bool tag(std::string_view name) = 0;
  virtual bool int_constant(std::string_view name, uint64_t value) = 0;
  virtual bool float_constant(std::string_view name, double value) = 0;
  virtual bool typed_constant(std::string_view name, uint64_t value) = 0;
  virtual bool variable(std::string_view name, debug_variable_kind kind, uint64_t value) = 0;
  virtual bool start_function(std::string_view name, debug_linkage linkage) = 0;
  virtual bool function_parameter(std::string_view name, debug_parameter_kind kind,
                                  uint64_t value) = 0;

  virtual bool start_block(uint64_t address) = 0;
  virtual bool end_block(uint64_t address) = 0;
  virtual bool end_function() = 0;
  virtual bool lineno(std::string_view file, uint64_t line, uint64_t address) = 0;
};

// Writes the whole model; it may be written again afterwards. Fails when the writer does, and for
// types or blocks nested beyond all reason.
[[nodiscard]] bool debug_write(debug_context& context, debug_writer_ops& writer);

}  // namespace marlkit::debuginfo
