/*
 * Creates the nodes of a type model and owns them together with the class records, enumerators,
 * argument lists and slots that they point to. The factories pass through make_type, which appends
 * a node and returns its address. Types refer to one another by such addresses, so the containers
 * must not move their elements when they grow. Where a required part is null, a factory returns
 * null instead of a node, so a failure passes up through nested calls and can be tested once at
 * the end.
 */
#include "tools/debuginfo/type_store.h"

#include <utility>

namespace marlkit::debuginfo {

debug_type debug_type_store::make_type(debug_type_kind kind, uint32_t size,
                                       debug_type_node::payload_type payload) {
  // The index is read before the node is appended: the first node gets 0, and the numbers have no
  // gaps. type_hasher relies on that to use them as places in a table.
  return &nodes_.emplace_back(debug_type_node{.kind = kind,
                                              .size = size,
                                              .payload = payload,
                                              .index = static_cast<uint32_t>(nodes_.size())});
}

// Makes a new node at each call; only make_pointer_type looks for an earlier one.
debug_type debug_type_store::make_derived_type(debug_type_kind kind, debug_type target) {
  return target ? make_type(kind, 0, target_payload{target}) : nullptr;
}

const debug_argument_list* debug_type_store::keep_arguments(optional_arguments arguments) {
  // No list gives null, while an empty list gives the address of an empty list. type_comparer
  // tells the two apart.
  return arguments ? &argument_lists_.emplace_back(std::move(*arguments)) : nullptr;
}

debug_type_slot& debug_type_store::make_slot(debug_type type) {
  return slots_.emplace_back(debug_type_slot{type});
}

debug_type debug_type_store::make_indirect_type(const debug_type_slot& slot, optional_name tag) {
  // The node refers to the slot and not to its present content, so a type that is put there later
  // is seen through nodes made earlier. The slot has to outlive the node.
  return make_type(DEBUG_KIND_INDIRECT, 0, indirect_payload{&slot, tag});
}

debug_type debug_type_store::make_void_type() {
  return make_type(DEBUG_KIND_VOID, 0);
}

debug_type debug_type_store::make_int_type(uint32_t size, signedness sign) {
  return make_type(DEBUG_KIND_INT, size, sign);
}

debug_type debug_type_store::make_float_type(uint32_t size) {
  return make_type(DEBUG_KIND_FLOAT, size);
}

debug_type debug_type_store::make_bool_type(uint32_t size) {
  return make_type(DEBUG_KIND_BOOL, size);
}

debug_type debug_type_store::make_complex_type(uint32_t size) {
  return make_type(DEBUG_KIND_COMPLEX, size);
}

debug_type debug_type_store::make_struct_type(aggregate_form form, uint32_t size,
                                              std::vector<debug_field_record> fields) {
  // The node holds the record's address, so the record goes into the store first.
  debug_class_record& record = classes_.emplace_back();
  record.fields = std::move(fields);
  return make_type(form == aggregate_form::is_struct ? DEBUG_KIND_STRUCT : DEBUG_KIND_UNION, size,
                   &record);
}

debug_type debug_type_store::make_object_type(aggregate_form form, uint32_t size,
                                              debug_class_parts parts) {
  debug_class_record& record = classes_.emplace_back();
  // The node is made before its record is filled, because a class that owns its vtable needs its
  // own address below. Appending a node does not touch classes_, so the reference stays valid.
  debug_type type = make_type(
      form == aggregate_form::is_struct ? DEBUG_KIND_CLASS : DEBUG_KIND_UNION_CLASS, size, &record);
  record.fields = std::move(parts.fields);
  record.baseclasses = std::move(parts.baseclasses);
  record.methods = std::move(parts.methods);
  // Such a class refers to itself, so code that follows vtable_base must expect a circle.
  record.vtable_base = parts.owns_vtable ? type : parts.vtable_base;
  return type;
}

debug_type debug_type_store::make_enum_type(debug_enumerators enumerators) {
  // The node must point to the kept list, since the parameter is gone after the call.
  const debug_enumerators& kept = enums_.emplace_back(std::move(enumerators));
  return make_type(DEBUG_KIND_ENUM, 0, &kept);
}

debug_type debug_type_store::make_pointer_type(debug_type target) {
  if (!target)
    return nullptr;
  // The pointer type is remembered in its target: asking twice for a pointer to the same node
  // gives one node, which type_comparer recognizes by address. The target is modified by this.
  if (!target->pointer)
    target->pointer = make_derived_type(DEBUG_KIND_POINTER, target);
  return target->pointer;
}

debug_type debug_type_store::make_reference_type(debug_type target) {
  return make_derived_type(DEBUG_KIND_REFERENCE, target);
}

debug_type debug_type_store::make_const_type(debug_type target) {
  return make_derived_type(DEBUG_KIND_CONST, target);
}

debug_type debug_type_store::make_volatile_type(debug_type target) {
  return make_derived_type(DEBUG_KIND_VOLATILE, target);
}

debug_type debug_type_store::make_function_type(debug_type return_type,
                                                optional_arguments arguments) {
  // Tested first, so that no argument list is kept for a type that is not made.
  if (!return_type)
    return nullptr;
  // A plain function has a null domain, and require_same takes two null domains as equal.
  return make_type(DEBUG_KIND_FUNCTION, 0,
                   function_payload{return_type, nullptr, keep_arguments(std::move(arguments))});
}

debug_type debug_type_store::make_method_type(debug_type return_type, debug_type domain,
                                              optional_arguments arguments) {
  if (!return_type)
    return nullptr;
  // Unlike the return type, the domain may be null; it is stored as it comes.
  return make_type(DEBUG_KIND_METHOD, 0,
                   function_payload{return_type, domain, keep_arguments(std::move(arguments))});
}

debug_type debug_type_store::make_range_type(debug_type base, debug_bounds bounds) {
  // The bounds are stored unchecked, even when the upper one lies below the lower.
  return base ? make_type(DEBUG_KIND_RANGE, 0, range_payload{base, bounds}) : nullptr;
}

debug_type debug_type_store::make_array_type(debug_type element, debug_type index,
                                             debug_bounds bounds, bool is_string) {
  // The index type is required even though the bounds are passed separately.
  if (!element || !index)
    return nullptr;
  return make_type(DEBUG_KIND_ARRAY, 0, array_payload{element, index, bounds, is_string});
}

debug_type debug_type_store::make_set_type(debug_type element, bool is_bitstring) {
  return element ? make_type(DEBUG_KIND_SET, 0, set_payload{element, is_bitstring}) : nullptr;
}

debug_type debug_type_store::make_offset_type(debug_type base, debug_type target) {
  return base && target ? make_type(DEBUG_KIND_OFFSET, 0, offset_payload{base, target}) : nullptr;
}

debug_type make_scalar_type(debug_type_store& store, scalar_description scalar) {
  switch (scalar.kind) {
    case DEBUG_KIND_INT: return store.make_int_type(scalar.size, scalar.sign);
    case DEBUG_KIND_FLOAT: return store.make_float_type(scalar.size);
    case DEBUG_KIND_COMPLEX: return store.make_complex_type(scalar.size);
    case DEBUG_KIND_BOOL: return store.make_bool_type(scalar.size);
    // Takes void and also any kind not named above, so a description with a pointer kind would
    // come out as void, without its size. The sign matters for integers only.
    default: return store.make_void_type();
  }
}

}  // namespace marlkit::debuginfo
