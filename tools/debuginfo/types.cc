/*
 * Answers questions about a type by first walking past the nodes that merely stand for another
 * one: filled slots, typedef names and tags. The functions differ in which of these they pass, and
 * a type_chain in each loop ends a circle. Queries about the payload go through
 * debug_get_real_type(), while the name query stops at the first name.
 */
#include "tools/debuginfo/types.h"

#include "tools/debuginfo/complain.h"
#include "tools/debuginfo/type_chain.h"

namespace marlkit::debuginfo {
namespace {

// Null means either an empty slot or no slot at all, so callers that care must test the kind.
debug_type slot_contents(debug_type type) {
  return type->kind == DEBUG_KIND_INDIRECT ? type->as<indirect_payload>().slot->type : nullptr;
}

// The type that a filled slot, a typedef name or a tag stands for; null for anything else.
debug_type aliased_type(debug_type type) {
  return type->is_name() ? type->as<name_payload>().type : slot_contents(type);
}

// Stops at the node of an empty slot.
debug_type last_behind_slots(debug_type type) {
  type_chain chain;
  while (type && slot_contents(type)) {
    if (!chain.add(type))
      return nullptr;
    type = slot_contents(type);
  }
  return type;
}

template <typename Payload>
const Payload* real_payload(debug_type type) {
  // The payload decides, not the kind, so one function_payload query serves functions and methods
  // alike.
  debug_type real = debug_get_real_type(type);
  return real ? std::get_if<Payload>(&real->payload) : nullptr;
}

}  // namespace

debug_type debug_follow_slots(debug_type type) {
  debug_type last = last_behind_slots(type);
  return last && last->kind != DEBUG_KIND_INDIRECT ? last : nullptr;
}

debug_type debug_follow_typedefs(debug_type type) {
  type_chain chain;
  type = debug_follow_slots(type);
  // Slots are passed again after each name: a typedef of a slot holding a typedef of int gives
  // int. A tag ends the walk and is returned itself.
  while (type && type->kind == DEBUG_KIND_NAMED)
    type = chain.add(type) ? debug_follow_slots(type->as<name_payload>().type) : nullptr;
  return type;
}

debug_type debug_get_real_type(debug_type type) {
  type_chain chain;
  // A name or slot with nothing behind it ends the loop and is returned as its own real type.
  while (type && aliased_type(type)) {
    if (!chain.add(type)) {
      complain("debug_get_real_type: circular debug information for %s\n",
               debug_get_type_name(type).value_or("(null)"));
      return nullptr;
    }
    type = aliased_type(type);
  }
  return type;
}

debug_type_kind debug_get_type_kind(debug_type type) {
  debug_type real = debug_get_real_type(type);
  return real ? real->kind : DEBUG_KIND_ILLEGAL;
}

optional_name debug_get_type_name(debug_type type) {
  debug_type last = last_behind_slots(type);
  // An empty slot can still answer with the tag it was mentioned by.
  if (last && last->kind == DEBUG_KIND_INDIRECT)
    return last->as<indirect_payload>().tag;
  if (last && last->is_name())
    return last->as<name_payload>().name;
  return std::nullopt;
}

uint32_t debug_get_type_size(debug_type type) {
  type_chain chain;
  // The nearest known size wins: a typedef of size 0 for a 4-byte int gives 4. A circle gives 0.
  for (; type && chain.add(type); type = aliased_type(type)) {
    if (type->size != 0)
      return type->size;
  }
  return 0;
}

debug_type debug_get_return_type(debug_type type) {
  const auto* function = real_payload<function_payload>(type);
  return function ? function->return_type : nullptr;
}

const debug_argument_list* debug_get_parameter_types(debug_type type) {
  const auto* function = real_payload<function_payload>(type);
  return function ? function->arguments : nullptr;
}

debug_type debug_get_target_type(debug_type type) {
  const auto* derived = real_payload<target_payload>(type);
  return derived ? derived->target : nullptr;
}

const std::vector<debug_field_record>* debug_get_fields(debug_type type) {
  const auto* record = real_payload<debug_class_record*>(type);
  return record ? &(*record)->fields : nullptr;
}

debug_type find_field_type_named(debug_type scope, std::string_view name) {
  if (const std::vector<debug_field_record>* fields = debug_get_fields(scope)) {
    for (const debug_field_record& field : *fields) {
      // The name of the field's type is compared, not that of the field. An unnamed type never
      // matches, not even an empty name.
      if (debug_get_type_name(field.type) == name)
        return field.type;
    }
  }
  return nullptr;
}

void debug_record_type_size(debug_type type, uint32_t size) {
  // Setting a first size or repeating the same one is silent; 4 followed by 8 warns and keeps 8.
  if (type->size != 0 && type->size != size) {
    complain("Warning: changing type size from %d to %d\n", static_cast<int32_t>(type->size),
             static_cast<int32_t>(size));
  }
  type->size = size;
}

}  // namespace marlkit::debuginfo
