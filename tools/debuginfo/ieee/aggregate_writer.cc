// Structs, unions and classes. A class is written as a struct, and a piece of C++ information
// that says what the struct cannot.
#include <algorithm>
#include <utility>

#include "support/format.h"
#include "support/reversed.h"
#include "tools/debuginfo/ieee/type_writer.h"

namespace marlkit::debuginfo {
namespace {

// The format cannot say that a member is to be ignored, so such a one counts as public.
uint64_t visibility_flags(debug_visibility visibility) {
  if (visibility == DEBUG_VISIBILITY_PRIVATE)
    return ieee::member_private;
  return visibility == DEBUG_VISIBILITY_PROTECTED ? ieee::member_protected : ieee::member_public;
}

}  // namespace

// An aggregate without a tag is filed under a name made from its id, so id 7 becomes __anon7 and a
// later call with the same id finds the same entry. That name is a temporary, hence
// key_storage::copy; a real tag is only borrowed and has to outlive the table.
ieee_type_writer::tag_entry& ieee_type_writer::tag_entry_for(optional_name tag, uint32_t id) {
  if (tag)
    return tags_.lookup(*tag, key_storage::borrow);
  return tags_.lookup(format("__anon%u", id), key_storage::copy);
}

// The first version of a tag is global. A further type with the same tag but another id becomes
// local. The returned reference points into entry.versions, so adding one more version to the same
// entry may invalidate it.
ieee_type_writer::tag_version& ieee_type_writer::add_tag_version(tag_entry& entry, uint32_t id) {
  const written_type type{
      .index = next_type_index_++, .is_local = !entry.versions.empty(), .name = entry.name};
  // The size is taken before the version is appended, which makes it the place the version is
  // about to get: 0 for the first, 1 for the second.
  entry.place_by_id[id] = entry.versions.size();
  return entry.versions.emplace_back(tag_version{type});
}

// Pushes a type that may not be defined yet. A known id reuses its type index, so references made
// before and after the definition agree. A new id gets its index at once and keeps its kind in
// undefined_kind until start_struct_type clears it.
bool ieee_type_writer::tag_type(optional_name name, uint32_t id, debug_type_kind kind) {
  if (kind == DEBUG_KIND_ENUM)
    return refer_to_enum(name.value_or(""));
  tag_entry& entry = tag_entry_for(name, id);
  if (const auto known = entry.place_by_id.find(id); known != entry.place_by_id.end())
    return push_type(entry.versions[known->second].type);
  tag_version& version = add_tag_version(entry, id);
  version.undefined_kind = kind;
  return push_type(version.type);
}

// Tags that were referred to but not defined get an empty struct or union of size 0 here, so that
// their indexes lead somewhere. Run this after the last definition: a tag that is still to be
// defined would otherwise be written twice.
void ieee_type_writer::define_missing_tags(const tag_entry& entry) {
  for (const tag_version& version : reversed(entry.versions)) {
    const debug_type_kind kind = version.undefined_kind;
    if (kind == DEBUG_KIND_ILLEGAL)
      continue;
    const bool is_union = kind == DEBUG_KIND_UNION || kind == DEBUG_KIND_UNION_CLASS;
    begin_definition(global_types_, entry.name, version.type.index);
    global_types_.number(is_union ? ieee::union_code : ieee::struct_code).number(0);
  }
}

bool ieee_type_writer::start_struct_type(const aggregate_head& head) {
  tag_entry& entry = tag_entry_for(head.tag, head.id);
  const auto known = entry.place_by_id.find(head.id);
  const bool is_known = known != entry.place_by_id.end();
  tag_version& version = is_known ? entry.versions[known->second] : add_tag_version(entry, head.id);

  open_aggregate& aggregate = aggregates_.emplace_back();
  // A global version that already has its definition is not written again. One known only from
  // tag_type still holds its kind in undefined_kind, so it is no duplicate, and a local one is
  // written at each definition. The test has to come before undefined_kind is reset below.
  aggregate.is_duplicate =
      is_known && version.undefined_kind == DEBUG_KIND_ILLEGAL && !version.type.is_local;
  version.undefined_kind = DEBUG_KIND_ILLEGAL;
  if (!aggregate.is_duplicate) {
    version.type.size = head.size;
    version.type.is_unsigned = true;
  }
  aggregate.type = version.type;
  aggregate.type.size = head.size;
  aggregate.type.name = head.tag.value_or("");

  // The definition grows in a buffer of its own, because the block it belongs to is settled only
  // when the last field or base has shown whether the type is local.
  begin_definition(aggregate.definition, aggregate.type.name, aggregate.type.index);
  const bool is_struct = head.form == aggregate_form::is_struct;
  aggregate.definition.number(is_struct ? ieee::struct_code : ieee::union_code).number(head.size);
  return true;
}

bool ieee_type_writer::struct_field(const debug_field_record& field) {
  open_aggregate& aggregate = aggregates_.back();
  // The caller has pushed the field's type even though this definition is dropped, so it must
  // still come off the stack.
  if (aggregate.is_duplicate) {
    pop_unused_type();
    return true;
  }
  written_type type = pop_type();
  aggregate.type.is_local = aggregate.type.is_local || type.is_local;
  if (aggregate.members) {
    aggregate.members->value(ieee::data_spec).value(visibility_flags(field.visibility));
    aggregate.members->text(field.name).text(field.name);
  }
  // A reference is laid out like a pointer, so a separate record has to say what the field really
  // is. It is kept apart from the members because it must follow the class record.
  if (aggregate.members && type.is_reference) {
    ieee_cxx_record reference(new_name_index(), ieee::reference_category);
    reference.value(ieee::member_reference).text(aggregate.type.name).text(field.name);
    reference.write_to(aggregate.references);
  }

  // A field as wide as its type is an ordinary one: with a type of 4 bytes, a bitsize of 32 gives
  // no bit field but a bitsize of 3 does. A size or bitsize of 0 also counts as ordinary.
  const bool is_bit_field =
      type.size != 0 && field.bitsize != 0 && field.bitsize != uint64_t{type.size} * 8;
  if (is_bit_field) {
    ieee_buffer& out = block_for(aggregate.type);
    // The bit field becomes a type of its own, built on the index of the whole type, and
    // type.index is switched to the new one. It goes straight to the block and so precedes the
    // struct that uses it, which end_struct_type appends later.
    const uint32_t whole_index = std::exchange(type.index, begin_definition(out, ""));
    out.number(ieee::bit_field_code).number(type.is_unsigned ? 0 : 1);
    out.number(field.bitsize).number(whole_index);
  }
  aggregate.definition.id(field.name).number(type.index);
  // Bit fields are placed in bits and other fields in bytes: bitpos 35 is written as 35 for a bit
  // field, while bitpos 64 is written as 8 for an ordinary one.
  aggregate.definition.number(is_bit_field ? field.bitpos : field.bitpos / 8);
  return true;
}

bool ieee_type_writer::end_struct_type() {
  const open_aggregate& aggregate = aggregates_.back();
  if (!aggregate.is_duplicate)
    block_for(aggregate.type).append(aggregate.definition);
  // The type is pushed before pop_back, which destroys the aggregate that the reference names.
  push_type(aggregate.type);
  aggregates_.pop_back();
  return true;
}

// The C++ information finds its struct by name, so every class gets one.
bool ieee_type_writer::start_class_type(const aggregate_head& head, vtable_holder vtable) {
  optional_name holder_name;
  // If a base holds the table, its type is on top of the stack and is popped before the struct is
  // started. Without a table holder_name stays unset, and end_class_type then writes no vtable
  // record.
  if (vtable != vtable_holder::none)
    holder_name = vtable == vtable_holder::base ? pop_type().name : "";
  aggregate_head named = head;
  named.tag = tag_entry_for(head.tag, head.id).name;
  start_struct_type(named);

  open_aggregate& aggregate = aggregates_.back();
  aggregate.vtable_holder_name = holder_name;
  aggregate.members.emplace(new_name_index(), ieee::class_category);
  const bool is_struct = head.form == aggregate_form::is_struct;
  aggregate.members->value(is_struct ? ieee::plain_class : ieee::union_class).text(*named.tag);
  return true;
}

// A static member takes no room in the struct, so it goes into the C++ records alone, with its
// physical name where struct_field repeats the field's name.
bool ieee_type_writer::class_static_member(const debug_field_record& member) {
  pop_unused_type();
  ieee_cxx_record& members = *aggregates_.back().members;
  members.value(ieee::data_spec).value(visibility_flags(member.visibility) | ieee::member_static);
  members.text(member.name).text(*member.physname);
  return true;
}

bool ieee_type_writer::class_baseclass(const debug_baseclass_record& base) {
  const written_type type = pop_type();
  open_aggregate& aggregate = aggregates_.back();
  const std::string field_name = concat({base.is_virtual ? "_vb$" : "_b$", type.name});
  // The place of a virtual base depends on the complete object, so the struct gets a field only
  // for the other bases.
  if (!base.is_virtual) {
    aggregate.type.is_local = aggregate.type.is_local || type.is_local;
    aggregate.definition.id(field_name).number(type.index).number(base.bitpos / 8);
  }
  const uint64_t flags = (base.is_virtual ? ieee::base_virtual : 0) |
                         (base.visibility == DEBUG_VISIBILITY_PRIVATE ? ieee::base_private : 0);
  aggregate.members->value(ieee::base_spec).value(flags).text(type.name).value(0).text(field_name);
  return true;
}

bool ieee_type_writer::class_start_method(std::string_view name) {
  aggregates_.back().method = name;
  return true;
}

void ieee_type_writer::add_method_variant(const debug_method_variant_record& variant) {
  const uint64_t flags = visibility_flags(variant.visibility) |
                         (variant.is_static() ? ieee::member_static : 0) |
                         (variant.is_const ? ieee::member_const : 0) |
                         (variant.is_volatile ? ieee::member_volatile : 0);
  // The static test comes first because a static method is marked through voffset itself, which
  // would otherwise look like a place in the table.
  const bool is_virtual = !variant.is_static() && (variant.context || variant.voffset != 0);
  open_aggregate& aggregate = aggregates_.back();
  ieee_cxx_record& members = *aggregate.members;
  members.value(is_virtual ? ieee::virtual_method_spec : ieee::method_spec).value(flags);
  members.text(aggregate.method).text(variant.physname);
  if (is_virtual) {
    aggregate.largest_voffset = std::max(aggregate.largest_voffset, variant.voffset);
    members.value(variant.voffset);
  }
  members.value(0);
}

// The stack holds the method's type and, if there is a context, the context's type as well; both
// are unused here but have to be popped.
bool ieee_type_writer::class_method_variant(const debug_method_variant_record& variant) {
  pop_unused_type();
  if (variant.context)
    pop_unused_type();
  add_method_variant(variant);
  return true;
}

bool ieee_type_writer::class_static_method_variant(const debug_method_variant_record& variant) {
  pop_unused_type();
  add_method_variant(variant);
  return true;
}

bool ieee_type_writer::end_class_type() {
  open_aggregate& aggregate = aggregates_.back();
  // For a duplicate class the collected members and references are discarded with the aggregate;
  // only its type is pushed.
  if (aggregate.is_duplicate)
    return end_struct_type();
  // This record comes last because largest_voffset is final only after all the method variants
  // have been added.
  if (aggregate.vtable_holder_name) {
    aggregate.members->value(ieee::vtable_spec).text("").value(aggregate.largest_voffset);
    aggregate.members->text(*aggregate.vtable_holder_name).value(0);
  }
  // The class record goes out before its references: the reader creates the slots that a reference
  // changes while it reads the data members.
  aggregate.members->write_to(unit_cxx_records_);
  unit_cxx_records_.append(aggregate.references);
  return end_struct_type();
}

}  // namespace marlkit::debuginfo
