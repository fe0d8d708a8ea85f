#include "tools/debuginfo/stabs/type_writer.h"

#include "tools/common/report.h"

namespace marlkit::debuginfo {
namespace {

constexpr uint32_t pointer_size = 4;
constexpr uint32_t enum_size = 4;

// The predefined type numbers of the booleans.
int64_t bool_number(uint32_t size) {
  switch (size) {
    case 1: return -21;
    case 2: return -22;
    case 8: return -33;
    default: return -16;
  }
}

// STABS cannot say that a member is to be ignored, so such a one counts as public.
char visibility_digit(debug_visibility visibility) {
  if (visibility == DEBUG_VISIBILITY_PRIVATE)
    return '0';
  return visibility == DEBUG_VISIBILITY_PROTECTED ? '1' : '2';
}

std::string field_visibility(debug_visibility visibility) {
  const char digit = visibility_digit(visibility);
  return digit == visibility_digit(DEBUG_VISIBILITY_PUBLIC) ? "" : std::string{'/', digit};
}

}  // namespace

bool stab_type_writer::push(type_string type) {
  stack_.push_back(std::move(type));
  return true;
}

bool stab_type_writer::push_defined(numbered_type type) {
  return push({std::to_string(type.number), type.number, type.size});
}

bool stab_type_writer::push_definition(std::string_view text, uint32_t size) {
  type_string type{.text = std::string(text), .size = size};
  give_number(type);
  return push(std::move(type));
}

stab_type_writer::type_string stab_type_writer::pop_type() {
  type_string type = std::move(stack_.back());
  stack_.pop_back();
  return type;
}

// Pops a type that becomes a part of `whole`.
std::string stab_type_writer::pop_into(type_string& whole) {
  type_string part = pop_type();
  whole.is_definition = whole.is_definition || part.is_definition;
  return std::move(part.text);
}

void stab_type_writer::give_number(type_string& type) {
  type.number = next_number_++;
  type.text.insert(0, format("%ld=", type.number));
  type.is_definition = true;
}

bool stab_type_writer::empty_type() {
  if (void_number_ != 0)
    return push_defined({void_number_});
  // This one may be dropped unwritten, so it cannot serve as the void type.
  push_definition(std::to_string(next_number_), 0);
  stack_.back().is_definition = false;
  return true;
}

bool stab_type_writer::void_type() {
  if (void_number_ != 0)
    return push_defined({void_number_});
  void_number_ = next_number_;
  return push_definition(std::to_string(void_number_), 0);
}

bool stab_type_writer::int_type(uint32_t size, signedness sign) {
  if (size < 1 || size > 8) {
    non_fatal("stab_int_type: bad size %u", size);
    return false;
  }
  int64_t& number = int_numbers_[{size, sign}];
  if (number != 0)
    return push_defined({number, size});
  number = next_number_;
  const bool is_unsigned = sign == signedness::is_unsigned;
  const auto upper = static_cast<int64_t>(low_bits(8 * size - (is_unsigned ? 0 : 1)));
  return push_definition(format("r%ld;%ld;%ld;", number, is_unsigned ? 0 : -upper - 1, upper),
                         size);
}

bool stab_type_writer::float_type(uint32_t size) {
  const bool is_cached = size > 0 && size < float_numbers_.size();
  if (is_cached && float_numbers_[size] != 0)
    return push_defined({float_numbers_[size], size});
  int_type(4, signedness::is_signed);
  if (is_cached)
    float_numbers_[size] = next_number_;
  return push_definition(format("r%s;%u;0;", pop_type().text, size), size);
}

bool stab_type_writer::complex_type(uint32_t size) {
  return push_definition(format("r%ld;%u;0;", next_number_, size), 2 * size);
}

bool stab_type_writer::bool_type(uint32_t size) {
  return push_defined({bool_number(size), size});
}

bool stab_type_writer::push_cross_reference(std::string_view tag, debug_type_kind kind) {
  if (kind == DEBUG_KIND_ENUM)
    return push({.text = format("xe%s:", tag), .size = enum_size});
  const bool is_union = kind == DEBUG_KIND_UNION || kind == DEBUG_KIND_UNION_CLASS;
  return push({format("x%c%s:", is_union ? 'u' : 's', tag)});
}

bool stab_type_writer::enum_type(optional_name tag, const debug_enumerators* enumerators) {
  if (!enumerators)
    return push_cross_reference(tag.value_or(""), DEBUG_KIND_ENUM);
  type_string type{.text = "e", .size = enum_size};
  for (const debug_enumerator& enumerator : *enumerators)
    format_to(type.text, "%s:%ld,", enumerator.name, enumerator.value);
  type.text += ';';
  if (!tag)
    return push(std::move(type));
  give_number(type);
  entries_.add(N_LSYM, format("%s:T%s", *tag, type.text));
  return push_defined({type.number, type.size});
}

bool stab_type_writer::qualify(char modifier, uint32_t size) {
  type_string& type = stack_.back();
  type.text.insert(0, 1, modifier);
  type.number = 0;
  type.size = size;
  return true;
}

// Like qualify, but what is derived from a numbered type gets a number too, for use again.
bool stab_type_writer::derive(char modifier, uint32_t size) {
  if (stack_.back().number <= 0)
    return qualify(modifier, size);
  const type_string target = pop_type();
  int64_t& number = derived_numbers_[{target.number, modifier}];
  if (number != 0 && !target.is_definition)
    return push_defined({number, size});
  number = next_number_;
  return push_definition(modifier + target.text, size);
}

bool stab_type_writer::pointer_type() {
  return derive('*', pointer_size);
}

bool stab_type_writer::reference_type() {
  return derive('&', pointer_size);
}

bool stab_type_writer::const_type() {
  return qualify('k', stack_.back().size);
}

bool stab_type_writer::volatile_type() {
  return qualify('B', stack_.back().size);
}

// A function type has no place for its arguments, but the numbers that they define are needed.
bool stab_type_writer::function_type(argument_shape arguments) {
  for (size_t left = arguments.count.value_or(0); left > 0; --left) {
    const type_string argument = pop_type();
    if (argument.is_definition)
      entries_.add(N_LSYM, ":t" + argument.text);
  }
  return derive('f', 0);
}

bool stab_type_writer::range_type(debug_bounds bounds) {
  type_string range{.size = stack_.back().size};
  range.text = format("r%s;%ld;%ld;", pop_into(range), bounds.lower, bounds.upper);
  return push(std::move(range));
}

// An attribute can only follow a type number.
bool stab_type_writer::push_with_string_attribute(type_string type, bool is_string) {
  if (is_string) {
    type.text.insert(0, "@S;");
    give_number(type);
  }
  return push(std::move(type));
}

bool stab_type_writer::array_type(debug_bounds bounds, bool is_string) {
  type_string array;
  const std::string index = pop_into(array);
  if (bounds.upper >= bounds.lower)
    array.size = static_cast<uint32_t>(stack_.back().size * bounds.length());
  array.text = format("ar%s;%ld;%ld;%s", index, bounds.lower, bounds.upper, pop_into(array));
  return push_with_string_attribute(std::move(array), is_string);
}

bool stab_type_writer::set_type(bool is_bitstring) {
  type_string set;
  set.text = "S" + pop_into(set);
  return push_with_string_attribute(std::move(set), is_bitstring);
}

bool stab_type_writer::offset_type() {
  type_string offset;
  const std::string target = pop_into(offset);
  offset.text = format("@%s,%s", pop_into(offset), target);
  return push(std::move(offset));
}

bool stab_type_writer::method_type(bool has_domain, argument_shape arguments) {
  type_string method;
  if (!has_domain)
    empty_type();
  const std::string domain = pop_into(method);

  // A closing void marks a list of fixed length.
  const bool is_closed = arguments.count && !arguments.varargs;
  if (is_closed)
    empty_type();
  std::vector<std::string> texts(arguments.count.value_or(0) + (is_closed ? 1 : 0));
  for (size_t at = texts.size(); at-- > 0;)
    texts[at] = pop_into(method);

  method.text = format("#%s,%s", domain, pop_into(method));
  for (const std::string& text : texts)
    method.text.append(",").append(text);
  method.text += ';';
  return push(std::move(method));
}

stab_type_writer::numbered_type& stab_type_writer::aggregate_with_id(uint32_t id) {
  numbered_type& aggregate = aggregates_by_id_[id];
  if (aggregate.number == 0)
    aggregate.number = next_number_++;
  return aggregate;
}

bool stab_type_writer::start_struct_type(const aggregate_head& head) {
  type_string& type = aggregates_.emplace_back().type;
  type.size = head.size;
  if (head.id != 0) {
    numbered_type& aggregate = aggregate_with_id(head.id);
    aggregate.size = head.size;
    type = {format("%ld=", aggregate.number), aggregate.number, head.size, true};
  }
  format_to(type.text, "%c%u", head.form == aggregate_form::is_struct ? 's' : 'u', head.size);
  return true;
}

bool stab_type_writer::struct_field(const debug_field_record& field) {
  const uint64_t bitsize = field.bitsize != 0 ? field.bitsize : uint64_t{stack_.back().size} * 8;
  if (bitsize == 0)
    non_fatal("%s: warning: unknown size for field `%s' in struct", output_name_, field.name);
  open_aggregate& aggregate = aggregates_.back();
  format_to(aggregate.fields, "%s:%s%s,%ld,%ld;", field.name, field_visibility(field.visibility),
            pop_into(aggregate.type), field.bitpos, bitsize);
  return true;
}

bool stab_type_writer::end_struct_type() {
  open_aggregate& aggregate = aggregates_.back();
  if (aggregate.baseclass_count != 0)
    format_to(aggregate.type.text, "!%u,%s", aggregate.baseclass_count, aggregate.baseclasses);
  aggregate.type.text += concat({aggregate.fields, aggregate.methods, ";", aggregate.vtable});
  push(std::move(aggregate.type));
  aggregates_.pop_back();
  return true;
}

bool stab_type_writer::start_class_type(const aggregate_head& head, vtable_holder vtable) {
  start_struct_type(head);
  open_aggregate& aggregate = aggregates_.back();
  // A reader stops right after the class's own number, but looks for a ';' after any other type.
  if (vtable == vtable_holder::self)
    aggregate.vtable = format("~%%%ld", aggregate.type.number);
  else if (vtable == vtable_holder::base)
    aggregate.vtable = format("~%%%s;", pop_into(aggregate.type));
  return true;
}

bool stab_type_writer::class_static_member(const debug_field_record& member) {
  open_aggregate& aggregate = aggregates_.back();
  format_to(aggregate.fields, "%s:%s%s:%s;", member.name, field_visibility(member.visibility),
            pop_into(aggregate.type), *member.physname);
  return true;
}

bool stab_type_writer::class_baseclass(const debug_baseclass_record& base) {
  open_aggregate& aggregate = aggregates_.back();
  ++aggregate.baseclass_count;
  format_to(aggregate.baseclasses, "%c%c%ld,%s;", base.is_virtual ? '1' : '0',
            visibility_digit(base.visibility), base.bitpos, pop_into(aggregate.type));
  return true;
}

bool stab_type_writer::class_start_method(std::string_view name) {
  format_to(aggregates_.back().methods, "%s::", name);
  return true;
}

void stab_type_writer::add_variant(const debug_method_variant_record& variant, char marker) {
  const int qualifier = 'A' + (variant.is_const ? 1 : 0) + (variant.is_volatile ? 2 : 0);
  open_aggregate& aggregate = aggregates_.back();
  format_to(aggregate.methods, "%s:%s;%c%c%c", pop_into(aggregate.type), variant.physname,
            visibility_digit(variant.visibility), qualifier, marker);
}

bool stab_type_writer::class_method_variant(const debug_method_variant_record& variant) {
  add_variant(variant, variant.context ? '*' : '.');
  open_aggregate& aggregate = aggregates_.back();
  if (variant.context) {
    format_to(aggregate.methods, "%ld;%s;", static_cast<int64_t>(variant.voffset),
              pop_into(aggregate.type));
  }
  return true;
}

bool stab_type_writer::class_static_method_variant(const debug_method_variant_record& variant) {
  add_variant(variant, '?');
  return true;
}

bool stab_type_writer::class_end_method() {
  aggregates_.back().methods += ';';
  return true;
}

bool stab_type_writer::typedef_type(std::string_view name) {
  const auto found = typedefs_.find(name);
  return found == typedefs_.end() ? empty_type() : push_defined(found->second);
}

bool stab_type_writer::tag_type(optional_name name, uint32_t id, debug_type_kind kind) {
  if (id == 0)
    return push_cross_reference(name.value_or(""), kind);
  return push_defined(aggregate_with_id(id));
}

bool stab_type_writer::typdef(std::string_view name) {
  type_string type = pop_type();
  if (type.number <= 0)
    give_number(type);
  entries_.add(N_LSYM, format("%s:t%s", name, type.text));
  typedefs_[name] = {type.number, type.size};
  return true;
}

}  // namespace marlkit::debuginfo
