// TY records: a type index, the index of a name, a type code and the code's own fields.
#include <utility>

#include "tools/debuginfo/ieee/reader_state.h"

namespace marlkit::debuginfo {
namespace {

// Reads one TY record and stores the resulting debug type in the reader's type table. read() takes
// the type index and the variable that holds the name, read_body() chooses a reader by the type
// code, and attach_name() wraps the outcome in a typedef or a tag. Facts that the debug type can't
// hold, such as a bit-field's width, collect in result_ and reach the table with it. Fields are
// consumed in the order of the record, even those that are then ignored, or the next read would
// start in the wrong place.
class type_record_reader {
 public:
  explicit type_record_reader(ieee_reader_state& state)
      : state_(state), input_(state.input), context_(state.context) {}

  void read();

 private:
  ieee_reader_var* read_variable();
  debug_type read_body(uint64_t code);
  debug_type attach_name(uint64_t code, debug_type type);
  debug_type read_array(uint64_t code);
  debug_type read_enum(uint64_t code);
  debug_type read_struct(uint64_t code);
  debug_field_record read_field_at_offset(std::string_view name);
  debug_type read_range();
  debug_type read_bit_field();
  debug_type read_qualified();
  debug_type read_external_procedure();
  debug_type read_procedure();
  debug_argument_list read_arguments(uint64_t count);
  debug_type as_return_type(debug_type type);

  uint32_t read_size() { return static_cast<uint32_t>(input_.read_number()); }
  int64_t read_signed() { return static_cast<int64_t>(input_.read_number()); }
  signedness read_sign() {
    return input_.read_number() != 0 ? signedness::is_signed : signedness::is_unsigned;
  }

  ieee_reader_state& state_;
  ieee_input& input_;
  debug_context& context_;
  // Both positions are kept for error messages, which the body readers raise after the input has
  // moved on.
  size_t index_position_ = 0;
  size_t code_position_ = 0;
  // Null until read_variable() succeeds. The body readers use it without a test, so they may run
  // only after that.
  ieee_reader_var* variable_ = nullptr;
  // Built up during the read: read_bit_field() sets the width, read_arguments() the argument
  // slots, read() the rest.
  ieee_reader_type result_;
};

void type_record_reader::read() {
  index_position_ = input_.position();
  const uint64_t index = input_.read_number();
  if (index < ieee::first_defined_type)
    input_.fail(index_position_, "illegal type index");
  variable_ = read_variable();
  code_position_ = input_.position();
  const uint64_t code = input_.read_number();
  // The body is read only while the input is good, since variable_ may be null after an error. The
  // test that follows catches errors within the body, and keeps a half-read type out of the table.
  debug_type type = input_.ok() ? read_body(code) : nullptr;
  if (!input_.ok())
    return;
  // The variable gets the bare type, the table the one with its typedef or tag.
  variable_->type = type;
  result_.type = input_.check(attach_name(code, type));

  // The entry may already hold a forward_slot for uses of the index that came before its
  // definition. The slot is copied into result_ first, because the move would otherwise overwrite
  // it. Setting its type then completes those earlier uses.
  ieee_reader_type& entry = state_.defined_type(index);
  result_.forward_slot = entry.forward_slot;
  entry = std::move(result_);
  if (entry.forward_slot)
    entry.forward_slot->type = entry.type;
}

// The name must have been defined before the TY record that refers to it by index. An unknown
// index is an error and isn't taken for an unnamed type; an unnamed type has a variable whose name
// is empty.
ieee_reader_var* type_record_reader::read_variable() {
  const size_t separator = input_.position();
  if (input_.read_byte() != ieee::variable_n)
    return input_.fail(separator, "unknown TY code");
  const size_t position = input_.position();
  const uint64_t index = input_.read_number();
  if (index < ieee::first_name_index)
    return input_.fail(position, "illegal variable index");
  ieee_reader_var* variable = state_.variables.find(index);
  return variable ? variable : input_.fail(position, "undefined variable in TY");
}

debug_type type_record_reader::read_body(uint64_t code) {
  switch (code) {
    case ieee::sized_unknown_code:
      return context_.make_int_type(read_size(), signedness::is_signed);
    case ieee::array_code:
    case ieee::column_array_code:
    case ieee::zero_based_array_code: return read_array(code);
    case ieee::simple_enum_code:
    case ieee::enum_code: return read_enum(code);
    case ieee::bit_struct_code:
    case ieee::struct_code:
    case ieee::union_code: return read_struct(code);
    case ieee::small_pointer_code:
    case ieee::pointer_code: return context_.make_pointer_type(state_.read_type_index());
    case ieee::range_code: return read_range();
    // The body of a typedef is just the type it names; attach_name() adds the name.
    case ieee::typedef_code: return state_.read_type_index();
    case ieee::void_code:
    case ieee::other_void_code: return context_.make_void_type();
    case ieee::external_procedure_code: return read_external_procedure();
    case ieee::complex_code:
    case ieee::double_complex_code:
      // The name is read only to get past it. The 4 or 8 below is the size of one part, not of the
      // pair.
      input_.read_id();
      return context_.make_complex_type(code == ieee::complex_code ? 4 : 8);
    case ieee::pascal_file_code:
      return input_.fail(code_position_, "Pascal file name not supported");
    case ieee::bit_field_code: return read_bit_field();
    case ieee::qualifier_code: return read_qualified();
    case ieee::set_code:
      // The size of the set is dropped, but has to be consumed to reach the index of its element
      // type.
      read_size();
      return context_.make_set_type(state_.read_type_index(), false);
    case ieee::procedure_code: return read_procedure();
    default: return input_.fail(code_position_, "unknown TY code");
  }
}

// Only typedefs, enums, structs and unions take the name. For other codes, such as pointers and
// procedures, the type comes back as it was, and the name stays with the variable.
debug_type type_record_reader::attach_name(uint64_t code, debug_type type) {
  const std::string_view name = variable_->name;
  if (name.empty())
    return type;
  switch (code) {
    case ieee::typedef_code: return context_.name_type(name, type);
    case ieee::simple_enum_code:
    case ieee::enum_code: return context_.tag_type(name, type);
    case ieee::bit_struct_code:
    case ieee::struct_code:
    case ieee::union_code: {
      // The tag reaches the struct through a slot instead of directly. Both are kept in
      // state_.tags, so a holder of the slot can put another type behind the tag without touching
      // the types that already refer to it.
      debug_type_slot& slot = context_.make_slot(type);
      debug_type tagged = context_.tag_type(name, context_.make_indirect_type(slot, name));
      state_.tags[name] = {tagged, &slot};
      return tagged;
    }
    default: return type;
  }
}

debug_type type_record_reader::read_array(uint64_t code) {
  debug_type element = state_.read_type_index();
  debug_bounds bounds;
  // A zero-based array has no lower bound in its record, so reading one here would swallow the
  // upper bound.
  if (code != ieee::zero_based_array_code)
    bounds.lower = read_signed();
  bounds.upper = read_signed();
  return context_.make_array_type(element, state_.type_at(ieee::builtin_int, code_position_),
                                  bounds);
}

debug_type type_record_reader::read_enum(uint64_t code) {
  const bool is_simple = code == ieee::simple_enum_code;
  if (is_simple)
    read_size();
  debug_enumerators enumerators;
  while (const optional_name name = input_.read_optional_id()) {
    // In the simple form the value is the enumerator's position: the third name gets 2, as two are
    // already in the list. Otherwise a number follows each name, and it is read before the name is
    // tested so that it is consumed even for the unnamed entry.
    const int64_t value = is_simple ? std::ssize(enumerators) : read_signed();
    // A value without a name is the size of the enum.
    if (is_simple || !name->empty())
      enumerators.push_back({*name, value});
  }
  return context_.make_enum_type(std::move(enumerators));
}

debug_type type_record_reader::read_struct(uint64_t code) {
  const uint32_t size = read_size();
  std::vector<debug_field_record> fields;
  while (const optional_name name = input_.read_optional_id()) {
    if (code != ieee::bit_struct_code) {
      fields.push_back(read_field_at_offset(*name));
      continue;
    }
    // Members of a braced list are evaluated from left to right, so type, position and width are
    // read in record order. As plain function arguments they could be read in any order.
    fields.push_back({.name = *name,
                      .type = state_.read_type_index(),
                      .bitpos = read_size(),
                      .bitsize = read_size()});
  }
  const auto form = code == ieee::union_code ? aggregate_form::is_union : aggregate_form::is_struct;
  return context_.make_struct_type(form, size, std::move(fields));
}

// The offset of a bit-field counts bits, that of any other field bytes.
debug_field_record type_record_reader::read_field_at_offset(std::string_view name) {
  // The index is read raw because it is needed twice, for the type and for the width. The width
  // comes from the table, where read_bit_field() left it, so the bit-field's own record has to
  // come before that of the struct.
  const uint64_t index = input_.read_number();
  const uint32_t offset = read_size();
  debug_field_record field{.name = name, .type = state_.type_at(index, code_position_)};
  if (index >= ieee::first_defined_type)
    field.bitsize = state_.defined_type(index).bitsize;
  // An offset of 6 is bit 6 for a bit-field, but bit 48 for any other field.
  field.bitpos = field.bitsize != 0 ? offset : offset * 8;
  return field;
}

debug_type type_record_reader::read_range() {
  // The braces also fix the order here: lower bound first, then upper.
  const debug_bounds bounds{read_signed(), read_signed()};
  const signedness sign = read_sign();
  return context_.make_range_type(context_.make_int_type(read_size(), sign), bounds);
}

debug_type type_record_reader::read_bit_field() {
  const signedness sign = read_sign();
  // The width isn't part of the returned type. It goes into the table with result_, for
  // read_field_at_offset() to find.
  result_.bitsize = read_size();
  const size_t position = input_.position();
  const std::optional<uint64_t> index = input_.read_optional_number();
  // The base type is optional. Without one the field is a four-byte integer of the given sign;
  // with one, the sign is ignored.
  return index ? state_.type_at(*index, position) : context_.make_int_type(4, sign);
}

debug_type type_record_reader::read_qualified() {
  const uint64_t qualifier = input_.read_number();
  debug_type target = state_.read_type_index();
  if (qualifier == ieee::const_qualifier)
    return context_.make_const_type(target);
  if (qualifier == ieee::volatile_qualifier)
    return context_.make_volatile_type(target);
  return input_.fail(index_position_, "unsupported qualifier");
}

debug_type type_record_reader::as_return_type(debug_type type) {
  if (variable_->name.empty())
    return type;
  return state_.through_slot_if_pointer(type, variable_->reference_slot);
}

debug_type type_record_reader::read_external_procedure() {
  input_.read_number();  // attributes
  debug_type return_type = state_.read_type_index();
  input_.read_number();  // the number of arguments, whose names follow
  // The names are skipped up to the first item that isn't one; the count before them isn't relied
  // on. The function type is then made without an argument list.
  while (input_.read_optional_id()) {
  }
  variable_->kind = ieee_reader_var::role::external;
  return context_.make_function_type(as_return_type(return_type));
}

debug_type type_record_reader::read_procedure() {
  input_.read_number();  // attributes
  input_.read_number();  // the kind of frame
  input_.read_number();  // the registers pushed
  debug_type return_type = state_.read_type_index();
  // Left unset, this means that the arguments are unknown, which differs from a list that is set
  // but empty.
  std::optional<debug_argument_list> arguments;
  if (const uint64_t count = input_.read_number(); count != ieee::unknown_argument_count)
    arguments = read_arguments(count);
  input_.read_number();           // the level of nesting
  input_.read_optional_number();  // the enclosing procedure
  variable_->kind = ieee_reader_var::role::function;
  return context_.make_function_type(as_return_type(return_type), std::move(arguments));
}

debug_argument_list type_record_reader::read_arguments(uint64_t count) {
  debug_argument_list arguments;
  std::vector<debug_type>& types = arguments.types;
  // The count comes from the input and may be huge, so the loop also stops at the first error.
  while (types.size() < count && input_.ok())
    types.push_back(state_.read_type_index());

  // A last pointer to void stands for "...".
  arguments.varargs = !types.empty() && debug_get_type_kind(types.back()) == DEBUG_KIND_POINTER &&
                      debug_get_type_kind(debug_get_target_type(types.back())) == DEBUG_KIND_VOID;
  // The marker is removed before slots are handed out, so that there is one slot for each real
  // argument. For int and a pointer to void, one argument and one slot remain, with varargs set.
  if (arguments.varargs)
    types.pop_back();
  for (debug_type& type : types)
    type = state_.through_slot_if_pointer(type, result_.argument_slots.emplace_back());
  return arguments;
}

}  // namespace

// A new reader for each record means that result_ starts out blank, with no width or slots from
// the record before.
void parse_ieee_ty(ieee_reader_state& state) {
  type_record_reader(state).read();
}

}  // namespace marlkit::debuginfo
