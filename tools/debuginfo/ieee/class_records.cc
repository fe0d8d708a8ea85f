// The C++ information that makes a class of a struct. The struct, called the container here, has
// the layout; these records add visibility, base classes, static members and methods.
#include <utility>

#include "tools/debuginfo/ieee/reader_state.h"

namespace marlkit::debuginfo {
namespace {

// Reads one class definition. The parts gather in parts_ and become a type only at the end of
// read(). After a failure a method may therefore carry on with a placeholder value, because read()
// drops the parts once the input is no longer ok.
class class_reader {
 public:
  class_reader(ieee_reader_state& state, uint64_t count)
      : state_(state), input_(state.input), context_(state.context), left_(count) {}

  void read();

 private:
  uint64_t next_value();
  std::string_view next_text();
  parse_failure fail(const char* message) { return input_.fail(start_, message); }
  debug_visibility visibility_of(uint64_t flags);
  const debug_field_record* container_field(std::string_view name, const char* if_missing);

  void read_spec();
  void read_base();
  void read_data_member();
  void read_method(uint64_t spec);
  debug_type method_type(std::string_view physname);
  void skip_overhead();
  void read_vtable();

  ieee_reader_state& state_;
  ieee_input& input_;
  debug_context& context_;
  // It falls with each value or text, whether used or not, so a spec has to read all its fields
  // before it returns early. Otherwise the next spec would start in the middle of this one.
  uint64_t left_;  // the records of this definition that are still to come
  // Where the definition begins, the position that fail() reports.
  size_t start_ = 0;
  ieee_reader_tag* tag_ = nullptr;
  std::unordered_map<std::string_view, const debug_field_record*> container_;
  // Maps a method name to its index in parts_.methods. An index stays valid when that list grows,
  // unlike a pointer.
  std::unordered_map<std::string_view, size_t> method_places_;
  debug_class_parts parts_;
};

uint64_t class_reader::next_value() {
  count_off(left_, 1);
  return input_.require_asn();
}

std::string_view class_reader::next_text() {
  count_off(left_, 1);
  return input_.require_atn65();
}

void class_reader::read() {
  start_ = input_.position();
  const auto form =
      next_value() == ieee::union_class ? aggregate_form::is_union : aggregate_form::is_struct;
  const auto tag = state_.tags.find(next_text());
  if (!input_.ok() || tag == state_.tags.end()) {
    fail("undefined C++ object");
    return;
  }
  // The struct must have been read before its C++ information, which names it by its tag and
  // relies on its fields and size.
  tag_ = &tag->second;
  if (const std::vector<debug_field_record>* fields = debug_get_fields(tag_->type)) {
    // The map points at the struct's own field records, so these must stay in place while the
    // specs are read. If two fields share a name, the first one is kept.
    for (const debug_field_record& field : *fields)
      container_.try_emplace(field.name, &field);
  }

  while (left_ > 0 && input_.ok())
    read_spec();
  if (input_.ok()) {
    // Replacing the type in the slot turns the struct into a class for whatever refers to it
    // through the slot. The size is taken from the old type before the assignment. If a spec
    // failed, the plain struct stays.
    debug_type& type = tag_->slot->type;
    type = context_.make_object_type(form, debug_get_type_size(type), std::move(parts_));
  }
}

void class_reader::read_spec() {
  const size_t position = input_.position();
  switch (const uint64_t spec = next_value()) {
    case ieee::base_spec: return read_base();
    case ieee::data_spec: return read_data_member();
    case ieee::method_spec:
    case ieee::virtual_method_spec: return read_method(spec);
    case ieee::overhead_spec: return skip_overhead();
    case ieee::vtable_spec: return read_vtable();
    default: input_.fail(position, "unrecognized C++ object spec");
  }
}

// The low two bits hold the visibility, the higher ones other properties: 0x25 is private, static
// and const. The value 3 has no meaning and fails, with public returned as a placeholder.
debug_visibility class_reader::visibility_of(uint64_t flags) {
  switch (flags & ieee::member_visibility_mask) {
    case ieee::member_public: break;
    case ieee::member_private: return DEBUG_VISIBILITY_PRIVATE;
    case ieee::member_protected: return DEBUG_VISIBILITY_PROTECTED;
    default: fail("unknown C++ visibility");
  }
  return DEBUG_VISIBILITY_PUBLIC;
}

const debug_field_record* class_reader::container_field(std::string_view name,
                                                        const char* if_missing) {
  const auto found = container_.find(name);
  if (found != container_.end())
    return found->second;
  return fail(debug_get_fields(tag_->type) ? if_missing : "C++ object has no fields");
}

// A base class is either a field of the container or has its members inline.
void class_reader::read_base() {
  const uint64_t flags = next_value();
  const std::string_view base_tag = next_text();
  const bool is_inline = next_value() != 0;
  const std::string_view field_name = next_text();
  // A friend is no base, but its four fields have been read by now, which keeps left_ right.
  if (flags & ieee::member_friend)
    return;
  // An inline base must come without a field name and any other base with one; the two fields have
  // to agree.
  if (field_name.empty() != is_inline)
    fail("unsupported C++ object type");

  debug_baseclass_record& base = parts_.baseclasses.emplace_back();
  base.type = context_.find_tagged_type(base_tag);
  if (!base.type)
    fail("C++ base class not defined");
  base.is_virtual = (flags & ieee::base_virtual) != 0;
  base.visibility = flags & ieee::base_private ? DEBUG_VISIBILITY_PRIVATE : DEBUG_VISIBILITY_PUBLIC;
  if (is_inline)
    return;
  if (const auto* field = container_field(field_name, "C++ base class not found in container"))
    base.bitpos = field->bitpos;
}

void class_reader::read_data_member() {
  const uint64_t flags = next_value();
  debug_field_record& member = parts_.fields.emplace_back();
  member.name = next_text();
  const std::string_view mangled = next_text();
  if (flags & ieee::member_static) {
    // The struct has no field for a static member, so the type comes from the variable with the
    // same physical name. If there is none, or it has no type, void stands in.
    const ieee_reader_var* variable = state_.variables.first_named(mangled);
    member.type =
        variable && variable->type ? variable->type : state_.type_at(ieee::builtin_void, start_);
    member.visibility = visibility_of(flags);
    member.physname = mangled;
    return;
  }

  const auto* field = container_field(mangled, "C++ data member not found in container");
  if (!field)
    return;
  // A pointer member goes through a slot filed under its name. This is where find_member_slot
  // later finds it when a reference record says that the pointer is a reference.
  member.type = state_.through_slot_if_pointer(field->type, tag_->field_slots[member.name]);
  member.visibility = visibility_of(flags);
  member.bitpos = field->bitpos;
  member.bitsize = field->bitsize;
  constexpr uint32_t no_position = ~uint32_t{0};
  if (field->is_static() || field->bitpos == no_position || field->bitsize == no_position)
    fail("bad C++ field bit pos or size");
}

// The records have no type for a method: it is that of the function of the same physical name.
debug_type class_reader::method_type(std::string_view physname) {
  const ieee_reader_var* function = state_.variables.first_named(physname);
  // With no function of that name the method is still kept, as a function that returns void and
  // has no parameter list.
  if (!function)
    return context_.make_function_type(state_.type_at(ieee::builtin_void, start_));
  if (debug_get_type_kind(function->type) != DEBUG_KIND_FUNCTION)
    return fail("bad type for C++ method function");
  const debug_argument_list* arguments = debug_get_parameter_types(function->type);
  if (!arguments)
    return fail("no type information for C++ method function");
  return context_.make_method_type(debug_get_return_type(function->type), tag_->type, *arguments);
}

void class_reader::read_method(uint64_t spec) {
  const bool is_virtual = spec == ieee::virtual_method_spec;
  const uint64_t flags = next_value();
  const std::string_view name = next_text();
  debug_method_variant_record variant{.physname = next_text()};
  if (is_virtual) {
    // Only a virtual method has this field. Reading it for the others would take the control word
    // for an offset.
    variant.voffset = next_value();
    variant.context = tag_->type;
  }
  next_value();  // a control word
  if ((flags & ieee::member_friend) || !input_.ok())
    return;

  variant.type = method_type(variant.physname);
  variant.visibility = visibility_of(flags);
  variant.is_const = (flags & ieee::member_const) != 0;
  variant.is_volatile = (flags & ieee::member_volatile) != 0;
  if (flags & ieee::member_static) {
    if (is_virtual)
      fail("C++ static virtual method");
    // A static method is marked by a special voffset, which is why it cannot be virtual as well.
    variant.voffset = debug_method_variant_record::static_voffset;
  }
  // Overloads are gathered under one method. For f, g, f the places are 0, 1 and 0, so the second
  // f adds a variant to the first entry.
  const auto [place, is_new] = method_places_.try_emplace(name, parts_.methods.size());
  if (is_new)
    parts_.methods.push_back({name});
  parts_.methods[place->second].variants.push_back(variant);
}

void class_reader::skip_overhead() {
  constexpr uint64_t has_file_and_line = 0x4;
  constexpr uint64_t has_file = 0x8;
  const uint64_t kind = next_value();
  // One of the two bits must be set, as a file name is read in either case. With kind 4 a line
  // number follows it, with kind 8 nothing does.
  if (!(kind & (has_file_and_line | has_file)))
    fail("unrecognized C++ object overhead spec");
  next_text();
  if (kind & has_file_and_line)
    next_value();
}

void class_reader::read_vtable() {
  next_text();   // the table's name
  next_value();  // its size
  const std::string_view holder = next_text();
  next_value();  // a control word
  // An empty holder means that the class has a table pointer of its own; otherwise the holder is
  // the tag of the class that supplies it and must already be known.
  if (holder.empty()) {
    parts_.owns_vtable = true;
    return;
  }
  parts_.vtable_base = context_.find_tagged_type(holder);
  if (!parts_.vtable_base)
    fail("undefined C++ vtable");
}

}  // namespace

void ieee_read_cxx_class(ieee_reader_state& state, uint64_t count) {
  class_reader(state, count).read();
}

}  // namespace marlkit::debuginfo
