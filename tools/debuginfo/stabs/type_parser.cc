/*
 * Reads a STABS type from a text cursor and builds it in the debug context. parse_definition is
 * the centre: it reads an optional number and its attributes, lets parse_descriptor choose a
 * parser by letter, and stores the result in the number's slot. Those parsers read nested types in
 * turn, so each must leave the cursor just past what it used. Where a number has to be seen before
 * its type is parsed, the cursor is saved and put back. Failure is passed up as a null type or an
 * empty optional.
 */
#include "tools/debuginfo/stabs/type_parser.h"

#include <utility>

#include "support/depth_guard.h"
#include "tools/debuginfo/stabs/stab_messages.h"

namespace marlkit::debuginfo {
namespace {

// Types nest by recursion, so the limit keeps a long run such as "****" from using up the stack.
constexpr int max_type_nesting = 1000;

// The length of the tag that a cross reference names. The arguments of a template may hold "::".
size_t cross_reference_length(std::string_view text) {
  // In "vec<ns::a>:" the first colon, at 6, is doubled and follows a "<", so brackets are counted
  // and the colon at 10 ends the tag. Otherwise the first colon ends it.
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || !text.substr(colon).starts_with("::") ||
      !contains(text.substr(0, colon), '<'))
    return colon;
  int open_brackets = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '<')
      ++open_brackets;
    else if (text[at] == '>')
      --open_brackets;
    else if (text[at] == ':' && open_brackets == 0)
      return at;
  }
  return std::string_view::npos;
}

}  // namespace

debug_type default_index_type(debug_context& context) {
  // A type that the program itself calls "int" is preferred; the 4-byte signed one is made only
  // when there is none.
  debug_type named = context.find_named_type("int");
  return named ? named : context.make_int_type(4, signedness::is_signed);
}

uint64_t stab_type_parser::parse_number() {
  const parsed_number<uint64_t> number = parse_unsigned(text_.rest(), 0);
  if (number.overflow)
    warn_stab(text_.rest(), "numeric overflow");
  // The digits are passed even on overflow, so parsing goes on at the separator with the value 0.
  text_.take(number.length);
  return number.overflow ? 0 : number.value;
}

// A missing separator is for the caller to report.
std::optional<uint64_t> stab_type_parser::parse_number_through(char separator) {
  const uint64_t number = parse_number();
  return text_.accept(separator) ? std::optional(number) : std::nullopt;
}

// Reads "(1,5)" as file 1, index 5, and a bare "5" as file 0, index 5.
std::optional<stab_type_number> stab_type_parser::parse_type_number() {
  const std::string_view start = text_.rest();
  if (!text_.accept('('))
    return stab_type_number{0, static_cast<int32_t>(parse_number())};
  if (const auto file = parse_number_through(',')) {
    if (const auto index = parse_number_through(')'))
      return stab_type_number{static_cast<int32_t>(*file), static_cast<int32_t>(*index)};
  }
  bad_stab(start);
  return std::nullopt;
}

// A number without "=" refers to a type in the tables. "5=*3" defines type 5 as a pointer to type
// 3. Text that opens with a descriptor, such as "*3", makes a type without a number, and so
// without a slot.
named_definition stab_type_parser::parse_definition(optional_name name) {
  definition type{.start = text_.rest(), .name = name};
  const depth_guard guard(depth_, max_type_nesting);
  if (guard.too_deep())
    return {bad_stab(type.start)};

  if (starts_type_number(text_.peek())) {
    const std::optional<stab_type_number> number = parse_type_number();
    if (!number)
      return {};
    if (!text_.accept('='))
      return {tables_.find_type(*number)};
    type.number = *number;
    if (!parse_attributes(type))
      return {};
  }

  named_definition result{parse_descriptor(type)};
  if (!result.type)
    return {};
  result.is_self_reference = type.is_self_reference;
  // The slot is filled only after the descriptor has been read, so uses of the number inside it do
  // not see this result yet. The slot is also returned, which lets parse_typedef and parse_tag
  // replace the type with a named one.
  if (type.number != no_type_number) {
    result.slot = tables_.find_slot(type.number);
    if (!result.slot)
      return {};
    result.slot->type = result.type;
  }
  if (type.size)
    debug_record_type_size(result.type, *type.size);
  return result;
}

bool stab_type_parser::parse_attributes(definition& type) {
  // Before a type number, '@' is the descriptor of an offset type.
  while (text_.peek() == '@' && !starts_type_number(text_.peek(1))) {
    text_.take();
    // An attribute is passed up to its semicolon whether or not its letter is one of those handled
    // below.
    const std::optional<std::string_view> attribute = text_.take_through(';');
    if (!attribute)
      return bad_stab(type.start);
    if (attribute->starts_with('s')) {
      // The size is given in bits: "@s16;" makes 2 bytes. Less than 8 divides to zero or below and
      // leaves the size unset.
      const auto bytes = static_cast<int32_t>(parse_signed(attribute->substr(1), 10).value) / 8;
      type.size = bytes > 0 ? std::optional<uint32_t>(bytes) : std::nullopt;
    } else if (attribute->starts_with('S')) {
      type.is_string = true;
    }
  }
  return true;
}

debug_type stab_type_parser::parse_descriptor(definition& type) {
  // A second number after the "=", as in "5=3", makes type 5 an alias of type 3.
  if (starts_type_number(text_.peek()))
    return parse_alias(type);
  switch (text_.take()) {
    case 'x': return parse_cross_reference(type);
    case '*': return context_.make_pointer_type(parse_type());
    case '&': return context_.make_reference_type(parse_type());
    case 'k': return context_.make_const_type(parse_type());
    case 'B': return context_.make_volatile_type(parse_type());
    case 'f': return context_.make_function_type(parse_type());
    case '@': return parse_offset_type(type);
    case '#': return parse_method_type(type);
    case 'r': return parse_range_type(type);
    case 'b': return parse_sun_builtin_type();
    case 'R': return parse_sun_floating_type();
    case 'e': return parse_enum_type();
    case 'a': return text_.accept('r') ? parse_array_type(type) : bad_stab(type.start);
    case 'S': return context_.make_set_type(parse_type(), type.is_string);
    case 's': return parse_struct_type(type, aggregate_form::is_struct);
    case 'u': return parse_struct_type(type, aggregate_form::is_union);
    default: return bad_stab(type.start);
  }
}

// A type that is defined as itself is void.
debug_type stab_type_parser::parse_alias(const definition& type) {
  // The number is read once to compare it and again as a type, because in "1=2=*3" it also defines
  // type 2.
  const text_cursor before = text_;
  const std::optional<stab_type_number> other = parse_type_number();
  if (!other)
    return nullptr;
  if (*other == type.number)
    return context_.make_void_type();
  text_ = before;
  // For the field "x:20=@s8;-16;,0,8;" this stops at the semicolon after -16. That one has to be
  // passed as well, because parse_field expects a comma next.
  debug_type aliased = parse_type();
  // Compilers close a resized built-in type with a semicolon: "@s8;-16;" is a bool.
  if (type.size && other->file == 0 && other->index < 0)
    text_.accept(';');
  return aliased;
}

debug_type stab_type_parser::parse_cross_reference(definition& type) {
  debug_type_kind kind = DEBUG_KIND_STRUCT;
  // An unknown letter is passed like the others, and the kind stays struct after the warning.
  const char letter = text_.take();
  if (letter == 'u')
    kind = DEBUG_KIND_UNION;
  else if (letter == 'e')
    kind = DEBUG_KIND_ENUM;
  else if (letter != 's')
    warn_stab(type.start, "unrecognized cross reference type");

  const size_t length = cross_reference_length(text_.rest());
  if (length == std::string_view::npos)
    return bad_stab(type.start);
  // For "sfoo:" the tag is "foo"; the colon is passed separately and is not part of it.
  const std::string_view tag = text_.take(length);
  text_.take();
  // parse_tag needs this to keep a tag from being resolved to itself. It is false when the
  // definition has no name.
  type.is_self_reference = tag == type.name;
  return tables_.find_tagged_type(tag, kind);
}

debug_type stab_type_parser::parse_offset_type(const definition& type) {
  debug_type base = parse_type();
  if (!base)
    return nullptr;
  if (!text_.accept(','))
    return bad_stab(type.start);
  return context_.make_offset_type(base, parse_type());
}

debug_type stab_type_parser::parse_method_type(const definition& type) {
  // "##5;" gives a return type alone. The nullopt says that the parameters are unknown, which is
  // not the same as an empty list.
  if (text_.accept('#')) {
    debug_type return_type = parse_type();
    if (return_type && !text_.accept(';'))
      return bad_stab(type.start);
    return context_.make_method_type(return_type, nullptr, std::nullopt);
  }

  debug_type domain = parse_type();
  if (!domain)
    return nullptr;
  if (!text_.accept(','))
    return bad_stab(type.start);
  debug_type return_type = parse_type();
  if (!return_type)
    return nullptr;

  // In "#5,6,7,8;" the domain is 5, the return type 6 and the parameters 7 and 8. If 8 is void it
  // is removed, leaving a fixed list of one. With another last type, or no parameters at all, the
  // method counts as varargs.
  debug_argument_list arguments;
  while (!text_.accept(';')) {
    if (!text_.accept(','))
      return bad_stab(type.start);
    if (!arguments.types.emplace_back(parse_type()))
      return nullptr;
  }
  // A closing void marks a list of fixed length.
  arguments.varargs =
      arguments.types.empty() || debug_get_type_kind(arguments.types.back()) != DEBUG_KIND_VOID;
  if (!arguments.varargs)
    arguments.types.pop_back();
  return context_.make_method_type(return_type, domain, std::move(arguments));
}

debug_type stab_type_parser::parse_enum_type() {
  const std::string_view start = text_.rest();
  // Some compilers name the underlying type first.
  if (text_.peek() == '-' && !text_.take_through(':'))
    return bad_stab(start);

  debug_enumerators enumerators;
  // "red:0,blue:5,;" gives two enumerators, each value closed by its own comma. A semicolon
  // straight away gives an empty enum.
  while (!text_.at_end() && text_.peek() != ';' && text_.peek() != ',') {
    const std::optional<std::string_view> name = text_.take_through(':');
    const std::optional<uint64_t> value = name ? parse_number_through(',') : std::nullopt;
    if (!value)
      return bad_stab(start);
    enumerators.push_back({*name, static_cast<int64_t>(*value)});
  }
  text_.accept(';');
  return context_.make_enum_type(std::move(enumerators));
}

debug_type stab_type_parser::parse_array_index_type() {
  const text_cursor before = text_;
  const std::optional<stab_type_number> number = parse_type_number();
  if (!number)
    return nullptr;
  // No digits at all read as 0 too, but then a bare definition follows.
  if (*number == stab_type_number{0, 0} && text_.peek() == ';')
    return default_index_type(context_);
  // The index type may be defined in place, so its number is put back and read again as a full
  // type.
  text_ = before;
  return parse_type();
}

// "ar1;0;9;2" is an array of type 2, indexed by type 1 from 0 to 9.
debug_type stab_type_parser::parse_array_type(const definition& type) {
  const std::string_view start = text_.rest();
  debug_type index = parse_array_index_type();
  if (!index)
    return nullptr;
  if (!text_.accept(';'))
    return bad_stab(start);

  debug_bounds bounds;
  bool is_adjustable = false;
  for (int64_t* bound : {&bounds.lower, &bounds.upper}) {
    // A letter says where the bound is kept at run time.
    if (!is_digit(text_.peek()) && text_.peek() != '-') {
      // The number after the letter is still read, to reach the semicolon, but its value is
      // dropped below.
      text_.take();
      is_adjustable = true;
    }
    const std::optional<uint64_t> value = parse_number_through(';');
    if (!value)
      return bad_stab(start);
    *bound = static_cast<int64_t>(*value);
  }
  // One run-time bound is enough to replace both with an empty range.
  if (is_adjustable)
    bounds = {0, -1};
  // The element type stands last in the string, so it can be read only after the bounds.
  return context_.make_array_type(parse_type(), index, bounds, type.is_string);
}

}  // namespace marlkit::debuginfo
