/*
 * Keeps the variables and types that records refer to by index. Lookups by index go through
 * type_at(), which makes builtin types on first use and gives undefined ones a placeholder to be
 * filled later. Types defined while the global block is read move to a global table when it ends.
 * Each later unit starts with an empty table and copies global entries in as it touches them, so
 * its own definitions do not reach other units.
 */
#include "tools/debuginfo/ieee/reader_state.h"

#include <utility>

namespace marlkit::debuginfo {
namespace {

struct named_builtin {
  std::string_view name;
  scalar_description scalar;
};

// By index. The first has no name, and the string is no scalar.
constexpr named_builtin named_builtins[] = {
    {"", void_scalar},
    {"void", void_scalar},
    {"signed char", signed_scalar(1)},
    {"unsigned char", unsigned_scalar(1)},
    {"signed short int", signed_scalar(2)},
    {"unsigned short int", unsigned_scalar(2)},
    {"signed long", signed_scalar(4)},
    {"unsigned long", unsigned_scalar(4)},
    {"signed long long", signed_scalar(8)},
    {"unsigned long long", unsigned_scalar(8)},
    {"float", float_scalar(4)},
    {"double", float_scalar(8)},
    {"long double", float_scalar(12)},
    {"long long double", float_scalar(16)},
    {"QUOTED STRING", void_scalar},
    {"instruction address", unsigned_scalar(4)},
    {"int", signed_scalar(4)},
    {"unsigned", unsigned_scalar(4)},
    {"unsigned int", unsigned_scalar(4)},
    {"char", signed_scalar(1)},
    {"long", signed_scalar(4)},
    {"short", signed_scalar(2)},
    {"unsigned short", unsigned_scalar(2)},
    {"short int", signed_scalar(2)},
    {"signed short", signed_scalar(2)},
};

}  // namespace

// Defining an index again moves it between names: if 40 was "a" and becomes "b", the set of "a"
// loses 40. The type, slot and role of the old entry stay. The old name must be used for the erase
// before it is overwritten.
ieee_reader_var& ieee_variable_table::define(uint64_t index, std::string_view name) {
  ieee_reader_var& variable = by_index_[index];
  indexes_by_name_[variable.name].erase(index);
  indexes_by_name_[name].insert(index);
  variable.name = name;
  return variable;
}

ieee_reader_var* ieee_variable_table::find(uint64_t index) {
  const auto found = by_index_.find(index);
  return found == by_index_.end() ? nullptr : &found->second;
}

// Returns a reference, so an unknown name needs the empty member set to refer to.
const std::set<uint64_t>& ieee_variable_table::indexes_of(std::string_view name) const {
  const auto found = indexes_by_name_.find(name);
  return found == indexes_by_name_.end() ? no_indexes_ : found->second;
}

// The set is ordered, so this is the variable with the lowest index.
const ieee_reader_var* ieee_variable_table::first_named(std::string_view name) const {
  const std::set<uint64_t>& indexes = indexes_of(name);
  return indexes.empty() ? nullptr : &at(*indexes.begin());
}

void ieee_reader_state::start_local_types() {
  variables = ieee_variable_table();
  unit_types_ = type_table();
}

void ieee_reader_state::end_global_types() {
  // A copy, because the variables stay in use until the next local types block clears them.
  global_variables = variables;
  for (auto& [index, type] : std::exchange(unit_types_, type_table()))
    global_types_[index] = std::move(type);
}

// Looks for a global entry only when the index is new to the unit. A later call finds the unit's
// copy with whatever has been changed in it. The reference stays valid while other entries are
// added.
ieee_reader_type& ieee_reader_state::defined_type(uint64_t index) {
  const auto [entry, is_new] = unit_types_.try_emplace(index);
  if (const auto global = global_types_.find(index); is_new && global != global_types_.end())
    entry->second = global->second;
  return entry->second;
}

debug_type ieee_reader_state::type_at(uint64_t index, size_t position) {
  if (!input.ok())
    return nullptr;
  if (index >= ieee::first_defined_type) {
    ieee_reader_type& defined = defined_type(index);
    // Used before its definition, the type becomes an indirect one through an empty slot. Later
    // uses of the index get the same indirect type.
    if (!defined.type) {
      defined.forward_slot = &context.make_slot();
      defined.type = context.make_indirect_type(*defined.forward_slot);
    }
    return defined.type;
  }
  // Guards the array access below against an index from the file.
  if (index >= builtins_.size())
    return input.fail(position, "unknown builtin type");
  // Making one builtin can call back here for another, such as the target of a pointer. A null
  // result fails the input.
  if (!builtins_[index])
    builtins_[index] = input.check(make_builtin_type(index, position));
  return builtins_[index];
}

// From builtin_pointer_offset on, an index means a pointer to the builtin that much lower: offset
// + 2 points to "signed char". This is tested first because such indexes do not look up the table.
debug_type ieee_reader_state::make_builtin_type(uint64_t index, size_t position) {
  if (index >= ieee::builtin_pointer_offset)
    return context.make_pointer_type(type_at(index - ieee::builtin_pointer_offset, position));
  if (index == ieee::builtin_bcd_float)
    return input.fail(position, "BCD float type not supported");
  if (index >= std::size(named_builtins))
    return input.fail(position, "unknown builtin type");

  const named_builtin& builtin = named_builtins[index];
  debug_type type = make_scalar_type(context, builtin.scalar);
  // The table's scalar is only a filler here and is replaced by an array of char with bounds 0 to
  // -1.
  if (index == ieee::builtin_quoted_string) {
    debug_type element = type_at(ieee::builtin_char, position);
    type = context.make_array_type(element, type_at(ieee::builtin_int, position), {0, -1}, true);
  }
  return builtin.name.empty() ? type : context.name_type(builtin.name, type);
}

debug_type ieee_reader_state::read_type_index() {
  // Taken before the number is read, so that a message points at the index itself.
  const size_t position = input.position();
  return type_at(input.read_number(), position);
}

// The caller keeps the slot, through which the pointer can later be replaced for everyone who
// holds the indirect type. For other types the slot is left untouched.
debug_type ieee_reader_state::through_slot_if_pointer(debug_type type, debug_type_slot*& slot) {
  if (debug_get_type_kind(type) != DEBUG_KIND_POINTER)
    return type;
  slot = &context.make_slot(type);
  return context.make_indirect_type(*slot);
}

}  // namespace marlkit::debuginfo
