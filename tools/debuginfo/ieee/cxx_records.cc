// The C++ information that turns pointers into references, and the choice among its categories.
#include "support/reversed.h"
#include "tools/debuginfo/ieee/reader_state.h"

namespace marlkit::debuginfo {
namespace {

using role = ieee_reader_var::role;

// False when the slot is missing or holds no pointer.
bool turn_into_reference(debug_context& context, debug_type_slot* slot) {
  // The change is made in the slot, so types that were built on the slot see it too. A second
  // record for the same slot returns false, because it then holds a reference and no longer a
  // pointer.
  if (!slot || debug_get_type_kind(slot->type) != DEBUG_KIND_POINTER)
    return false;
  slot->type = context.make_reference_type(debug_get_target_type(slot->type));
  return true;
}

// The model has no place for a default value. Gives the number of records read.
uint64_t skip_default_value(ieee_input& input, size_t position) {
  // The form decides how many records the default takes: one for none and unknown, two for those
  // with a value or text. The caller takes the result off its count.
  enum default_form { none = 0, integer = 1, address = 2, text = 3, unknown = 4, expression = 7 };
  switch (input.require_asn()) {
    case none:
    case unknown: return 1;
    case integer:
    case address: input.require_asn(); return 2;
    case text:
    case expression: input.require_atn65(); return 2;
    default: input.fail(position, "unrecognized C++ default type"); return 1;
  }
}

// After the default arguments come the numbers of the parameters that are references.
void read_defaults(ieee_reader_state& state, uint64_t left) {
  ieee_input& input = state.input;
  const size_t start = input.position();
  // The records speak of the parameters of the innermost open block, so that block needs a
  // function type.
  if (state.blocks.empty() || !state.blocks.back().function_type) {
    input.fail(start, "C++ default values not in a function");
    return;
  }
  input.require_atn65();  // the function's name
  uint64_t defaults = input.require_asn();
  // The name and the number of defaults are two of the records counted. With left at 6 and one
  // integer default, 4 remain here and 2 after the default, which are then two reference
  // parameters.
  count_off(left, 2);
  for (; defaults > 0 && input.ok(); --defaults)
    count_off(left, skip_default_value(input, start));

  const auto& slots = state.defined_type(*state.blocks.back().function_type).argument_slots;
  for (; left > 0 && input.ok(); --left) {
    // Parameters are numbered from 1, so 1 means slots[0]. A 0 wraps round to the largest number
    // and is caught by the range check below.
    const uint64_t index = input.require_asn() - 1;
    if (index >= slots.size() || !turn_into_reference(state.context, slots[index]))
      input.fail(start, "reference parameter is not a pointer");
  }
}

// A function's role does not tell whether it is global or static, so it matches both scopes.
// Member scope does not get here, as read_reference sends it to find_member_slot.
bool lies_in_scope(role kind, uint64_t scope) {
  if (scope == ieee::global_reference)
    return kind == role::global || kind == role::external || kind == role::function;
  if (scope == ieee::static_reference)
    return kind == role::file_static || kind == role::function;
  return kind == role::local;
}

debug_type_slot* find_variable_slot(ieee_reader_state& state, std::string_view name, uint64_t scope,
                                    size_t position) {
  // The unit's own table goes first, and within a table the latest index of a name, so an inner or
  // newer variable wins over an older one with the same name.
  for (const ieee_variable_table* table : {&state.variables, &state.global_variables}) {
    for (const uint64_t index : reversed(table->indexes_of(name))) {
      const ieee_reader_var& variable = table->at(index);
      // Without a slot there is nothing to change, so the search goes on to an older variable of
      // that name.
      if (!variable.reference_slot)
        continue;
      if (scope > ieee::member_reference)
        return state.input.fail(position, "unrecognized C++ reference type");
      if (lies_in_scope(variable.kind, scope))
        return variable.reference_slot;
    }
  }
  return nullptr;
}

debug_type_slot* find_member_slot(ieee_reader_state& state, std::string_view class_name,
                                  std::string_view name, size_t position) {
  const auto tag = state.tags.find(class_name);
  // The slots are made while the class record is read, so a reference that comes before its class
  // finds nothing.
  if (tag == state.tags.end() || tag->second.field_slots.empty())
    return nullptr;
  if (!debug_get_fields(tag->second.type) || debug_get_fields(tag->second.type)->empty())
    return state.input.fail(position, "C++ reference in class with no fields");
  const auto field = tag->second.field_slots.find(name);
  return field == tag->second.field_slots.end() ? nullptr : field->second;
}

void read_reference(ieee_reader_state& state) {
  ieee_input& input = state.input;
  const size_t start = input.position();
  const uint64_t scope = input.require_asn();
  // Only a member reference carries a class name, and it stands before the member's name. Reading
  // it in other scopes would take the variable's name for it.
  const std::string_view class_name = scope == ieee::member_reference ? input.require_atn65() : "";
  const std::string_view name = input.require_atn65();
  if (!input.ok())
    return;
  debug_type_slot* slot = scope == ieee::member_reference
                              ? find_member_slot(state, class_name, name, start)
                              : find_variable_slot(state, name, scope, start);
  if (!slot)
    input.fail(start, "C++ reference not found");
  else if (!turn_into_reference(state.context, slot))
    input.fail(start, "C++ reference is not pointer");
}

}  // namespace

void ieee_read_cxx_misc(ieee_reader_state& state, uint64_t count) {
  ieee_input& input = state.input;
  const size_t start = input.position();
  // The category is itself one of the records counted, so the class and default readers get only
  // the number that is left after it.
  count_off(count, 1);
  switch (input.require_asn()) {
    case ieee::class_category: return ieee_read_cxx_class(state, count);
    case ieee::misc_category:
      input.require_asn();
      // The text at the end is optional, so the next record is looked at before it is taken.
      if (input.next_is(ieee::atn_record))
        input.require_atn65();
      return;
    case ieee::defaults_category: return read_defaults(state, count);
    case ieee::member_pointer_category:
      // Pointers to members are not modelled; the three texts and the number are read so that the
      // input stands after them.
      input.require_atn65();
      input.require_atn65();
      input.require_atn65();
      input.require_asn();
      return;
    case ieee::reference_category: return read_reference(state);
    default: input.fail(start, "unrecognized C++ misc record");
  }
}

}  // namespace marlkit::debuginfo
