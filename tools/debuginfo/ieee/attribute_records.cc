// ATN records: the index of a name, a type index, an attribute code and the code's own fields.
#include "tools/debuginfo/ieee/reader_state.h"

namespace marlkit::debuginfo {
namespace {

using role = ieee_reader_var::role;

// These are the codes whose pointer type may later prove to be a reference. For them read() puts
// the type behind a slot that a C++ reference record can change afterwards.
bool describes_variable(uint64_t code) {
  switch (code) {
    case ieee::automatic_attribute:
    case ieee::register_attribute:
    case ieee::static_attribute:
    case ieee::external_variable_attribute:
    case ieee::global_attribute:
    case ieee::locked_register_attribute: return true;
    default: return false;
  }
}

class attribute_record_reader {
 public:
  explicit attribute_record_reader(ieee_reader_state& state) : state_(state), input_(state.input) {}

  void read();

 private:
  void find_variable(uint64_t index, uint64_t code, size_t position);
  void read_fields(uint64_t code);
  void record(role kind, debug_variable_kind storage, uint64_t value);
  void read_static();
  void read_line();
  void skip_constant();
  void read_assembler_static();
  void read_misc(uint64_t code);

  ieee_reader_state& state_;
  ieee_input& input_;
  // Lets a record without a variable be read by the same code as the others: the type and kind
  // stored here are dropped with the reader.
  ieee_reader_var no_variable_;  // stands in for index 0
  ieee_reader_var* variable_ = &no_variable_;
  size_t code_position_ = 0;
};

// The index and type come before the code in the record, yet what the index may be depends on the
// code. So all three are read before the variable is looked up.
void attribute_record_reader::read() {
  const size_t start = input_.position();
  const uint64_t index = input_.read_number();
  debug_type type = state_.read_type_index();
  code_position_ = input_.position();
  const uint64_t code = input_.read_number();
  // The lifetime of a register's contents is given by the register's number, which is no name.
  if (index != 0 && !(index < ieee::first_name_index && code == ieee::lifetime_attribute))
    find_variable(index, code, start);
  if (!input_.ok())
    return;

  // The slot belongs to the variable, and for index 0 there is none that a later record could
  // name, so the type is then used as it is.
  if (variable_ != &no_variable_ && describes_variable(code))
    type = state_.through_slot_if_pointer(type, variable_->reference_slot);
  // This must precede read_fields, since record() takes the type from the variable.
  variable_->type = type;
  read_fields(code);
}

// A procedure's misc record may carry an index that no name record introduced, so the variable is
// defined on the spot. For the other codes an unknown index is an error, as is one below
// first_name_index: 31 is illegal, 32 is the first that can be a variable.
void attribute_record_reader::find_variable(uint64_t index, uint64_t code, size_t position) {
  if (index < ieee::first_name_index)
    input_.fail(position, "illegal variable index");
  else if (ieee_reader_var* known = state_.variables.find(index))
    variable_ = known;
  else if (code == ieee::procedure_misc_attribute)
    variable_ = &state_.variables.define(index, "");
  else
    input_.fail(position, "undefined variable in ATN");
}

void attribute_record_reader::read_fields(uint64_t code) {
  switch (code) {
    case ieee::automatic_attribute:
      return record(role::local, DEBUG_VAR_LOCAL, input_.read_number());
    case ieee::register_attribute:
      return record(role::local, DEBUG_VAR_REGISTER,
                    state_.source.register_from_ieee(input_.read_number()));
    case ieee::static_attribute: return read_static();
    case ieee::external_function_attribute:
    // Nothing is recorded in the context, as an external has no address here. The kind still
    // matters: a reference record with global scope finds the variable by it.
    case ieee::external_variable_attribute: variable_->kind = role::external; return;
    case ieee::line_attribute: return read_line();
    case ieee::global_attribute:
      return record(role::global, DEBUG_VAR_GLOBAL, input_.require_asn());
    case ieee::lifetime_attribute: input_.read_number(); return;
    case ieee::locked_register_attribute: {
      const uint64_t number = input_.read_number();
      // Read only to get past it; the variable is recorded as living in the register.
      input_.read_optional_number();  // a frame offset
      return record(role::local, DEBUG_VAR_REGISTER, number);
    }
    case ieee::common_attribute: return input_.warn(code_position_, "unsupported ATN11");
    case ieee::based_attribute:
      input_.read_number();
      input_.read_number();
      input_.skip_optional_numbers(3);
      return input_.warn(code_position_, "unsupported ATN12");
    case ieee::constant_attribute: return skip_constant();
    case ieee::assembler_static_attribute: return read_assembler_static();
    case ieee::procedure_misc_attribute:
    case ieee::variable_misc_attribute:
    case ieee::module_misc_attribute: return read_misc(code);
    default: input_.fail(code_position_, "unknown ATN type");
  }
}

// The value was read by the caller, and that read may have failed. Testing ok() first keeps a
// meaningless value out of the context, and check() turns a refusal by the context into a failure
// of the input.
void attribute_record_reader::record(role kind, debug_variable_kind storage, uint64_t value) {
  variable_->kind = kind;
  input_.check(input_.ok() &&
               state_.context.record_variable(variable_->name, variable_->type, storage, value));
}

void attribute_record_reader::read_static() {
  const uint64_t address = input_.require_asn();
  // The record does not say whether the variable belongs to a function, so the innermost open
  // block decides. The role chosen also settles whether a later reference record must use local or
  // static scope to find it.
  if (!state_.blocks.empty() && state_.blocks.back().is_function())
    record(role::local, DEBUG_VAR_LOCAL_STATIC, address);
  else
    record(role::file_static, DEBUG_VAR_FILE_STATIC, address);
}

void attribute_record_reader::read_line() {
  const uint64_t line = input_.read_number();
  input_.read_number();  // the column
  input_.skip_optional_numbers(2);
  const uint64_t address = input_.require_asn();
  input_.check(input_.ok() && state_.context.record_line(line, address));
}

// The model gets nothing from a constant; its fields are read so that the input stands at the next
// record. The value record at the end is optional, so it is looked for before it is read.
void attribute_record_reader::skip_constant() {
  input_.read_number();
  if (input_.skip_optional_numbers(2))
    input_.read_optional_id();
  if (input_.next_is(ieee::asn_record))
    input_.require_asn();
}

void attribute_record_reader::read_assembler_static() {
  input_.read_number();  // the number of elements
  // A missing flag counts as 0, which makes the variable a file static.
  const bool is_global = input_.read_optional_number().value_or(0) != 0;
  const uint64_t address = input_.require_asn();
  // Calls the context directly because record() would pass the type from the record, while here
  // the type is void. The variable's kind therefore stays as it was.
  input_.check(input_.ok() && state_.context.record_variable(
                                  variable_->name, state_.context.make_void_type(),
                                  is_global ? DEBUG_VAR_GLOBAL : DEBUG_VAR_FILE_STATIC, address));
}

void attribute_record_reader::read_misc(uint64_t code) {
  const uint64_t id = input_.read_number();
  uint64_t count = input_.read_number();
  const optional_name name = input_.read_optional_id();
  // The same attribute code carries C++ information and other matter, and the id tells them apart.
  // The C++ reader takes over with count, the number of records that follow.
  if (code == ieee::procedure_misc_attribute && id == ieee::cxx_misc_id) {
    if (name)
      input_.fail(code_position_, "unexpected string in C++ misc");
    else
      ieee_read_cxx_misc(state_, count);
    return;
  }
  // Other misc records are skipped one by one, either kind counting as one. The loop also ends at
  // the first failure, so a wrong count cannot keep it running.
  for (; count > 0 && input_.ok(); --count) {
    if (input_.next_is(ieee::atn_record))
      input_.require_atn65();
    else if (input_.next_is(ieee::asn_record) || input_.at_end())
      input_.require_asn();
    else
      input_.fail(input_.position(), "bad misc record");
  }
}

}  // namespace

void parse_ieee_atn(ieee_reader_state& state) {
  attribute_record_reader(state).read();
}

}  // namespace marlkit::debuginfo
