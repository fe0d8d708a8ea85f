// Structs, unions and classes: a size, then base classes, fields, methods and the holder of the
// virtual-table pointer.
#include <algorithm>
#include <utility>

#include "support/format.h"
#include "tools/debuginfo/stabs/method_stub.h"
#include "tools/debuginfo/stabs/stab_messages.h"
#include "tools/debuginfo/stabs/type_parser.h"

namespace marlkit::debuginfo {
namespace {

std::optional<debug_visibility> visibility_of(char digit) {
  switch (digit) {
    case '0': return DEBUG_VISIBILITY_PRIVATE;
    case '1': return DEBUG_VISIBILITY_PROTECTED;
    case '2': return DEBUG_VISIBILITY_PUBLIC;
    default: return std::nullopt;
  }
}

// An unknown digit is not fatal: the text gets a warning and the member counts as public.
debug_visibility visibility_or_warn(char digit, std::string_view text, const char* warning) {
  const std::optional<debug_visibility> visibility = visibility_of(digit);
  if (!visibility)
    warn_stab(text, warning);
  return visibility.value_or(DEBUG_VISIBILITY_PUBLIC);
}

// A method's name is followed by "::", a field's by a single colon.
bool starts_with_method(std::string_view text) {
  // Only the first colon counts. In "x:1,0,32;f::" it is the single one after x, so a field comes
  // next although a method follows it.
  const size_t colon = text.find(':');
  return colon != std::string_view::npos && text.substr(colon).starts_with("::");
}

// make_struct_type takes just a size and fields, so a single base class, method, static field or
// vtable detail is enough to need the object type.
bool needs_class_record(const debug_class_parts& parts) {
  return !parts.baseclasses.empty() || !parts.methods.empty() || parts.vtable_base ||
         parts.owns_vtable || std::ranges::any_of(parts.fields, &debug_field_record::is_static);
}

}  // namespace

// Reads the parts in the order the string holds them, each call starting where the last one
// stopped. "s8x:1,0,32;y:1,32,32;;" gives size 8 and two fields, and the last semicolon is left
// for parse_vtable_holder. The first part that fails ends the parse.
debug_type stab_type_parser::parse_struct_type(const definition& type, aggregate_form form) {
  const auto size = static_cast<uint32_t>(parse_number());
  debug_class_parts parts;
  if (!parse_baseclasses(parts) || !parse_fields(parts) || !parse_methods(type, parts) ||
      !parse_vtable_holder(type, parts))
    return nullptr;
  if (needs_class_record(parts))
    return context_.make_object_type(form, size, std::move(parts));
  return context_.make_struct_type(form, size, std::move(parts.fields));
}

// A list opens with "!" and a count: "!1,020,5;" is one base that is not virtual, is public, lies
// at bit 0 and has type 5. Without the "!" nothing is read.
bool stab_type_parser::parse_baseclasses(debug_class_parts& parts) {
  const std::string_view start = text_.rest();
  if (!text_.accept('!'))
    return true;
  const std::optional<uint64_t> count = parse_number_through(',');
  if (!count)
    return bad_stab(start);

  // The vector is its own counter, as each round adds one record or leaves the function. Nothing
  // is reserved from the count, so one that is too large fails where the text runs out.
  while (parts.baseclasses.size() < *count) {
    debug_baseclass_record& base = parts.baseclasses.emplace_back();
    const char virtual_digit = text_.take();
    if (virtual_digit != '0' && virtual_digit != '1')
      warn_stab(start, "unknown virtual character for baseclass");
    base.is_virtual = virtual_digit == '1';
    base.visibility =
        visibility_or_warn(text_.take(), start, "unknown visibility character for baseclass");
    const std::optional<uint64_t> bitpos = parse_number_through(',');
    if (!bitpos)
      return bad_stab(start);
    base.bitpos = static_cast<uint32_t>(*bitpos);
    base.type = parse_type();
    if (!base.type)
      return false;
    if (!text_.accept(';'))
      return bad_stab(start);
  }
  return true;
}

// Stops before the closing semicolon or the first method's name, so that parse_methods can start
// there. At the end of the text there is no colon left, and the parse fails.
bool stab_type_parser::parse_fields(debug_class_parts& parts) {
  const std::string_view start = text_.rest();
  while (text_.peek() != ';') {
    // A "$" or "." marks a compiler's member unless "_" follows; then it is part of an ordinary
    // name.
    const bool is_abbreviated =
        (text_.peek() == '$' || text_.peek() == '.') && text_.peek(1) != '_';
    if (!is_abbreviated && !contains(text_.rest(), ':'))
      return bad_stab(start);
    if (!is_abbreviated && starts_with_method(text_.rest()))
      break;
    if (!(is_abbreviated ? parse_abbreviated_field(parts) : parse_field(parts)))
      return false;
  }
  return true;
}

// The compiler's own members: the virtual-table pointer and the pointers to virtual bases.
bool stab_type_parser::parse_abbreviated_field(debug_class_parts& parts) {
  // "$vf12:13,0;" reads as the letter f, owner type 12, field type 13 and bit position 0. No bit
  // size follows.
  text_.take();
  const std::string_view start = text_.rest();
  if (!text_.accept('v'))
    return bad_stab(start);
  const char letter = text_.take();
  debug_type owner = parse_type();
  if (!owner)
    return false;

  debug_field_record field{.name = "_vptr$", .visibility = DEBUG_VISIBILITY_PRIVATE};
  if (letter == 'b') {
    // The owner's name goes into the field's: type Base gives "_vb$Base". An unnamed owner only
    // warns and gives "_vb$FOO".
    const optional_name owner_name = debug_get_type_name(owner);
    if (!owner_name)
      warn_stab(start, "unnamed $vb type");
    field.name = context_.keep(concat({"_vb$", owner_name.value_or("FOO")}));
  } else if (letter != 'f') {
    warn_stab(start, "unrecognized C++ abbreviation");
    field.name = "INVALID_CPLUSPLUS_ABBREV";
  }

  if (!text_.accept(':'))
    return bad_stab(start);
  field.type = parse_type();
  if (!field.type)
    return false;
  const auto bitpos = text_.accept(',') ? parse_number_through(';') : std::nullopt;
  if (!bitpos)
    return bad_stab(start);
  field.bitpos = static_cast<uint32_t>(*bitpos);
  parts.fields.push_back(field);
  return true;
}

bool stab_type_parser::parse_field(debug_class_parts& parts) {
  const std::string_view start = text_.rest();
  // The reference stays good through parse_type, since a nested struct fills its own
  // debug_class_parts and does not grow this vector.
  debug_field_record& field = parts.fields.emplace_back();
  // parse_fields has already found a colon ahead, so the fallback is not expected to be used.
  field.name = text_.take_through(':').value_or("");
  // Visibility is optional: in "x:/01,0,32;" the 0 means private and the type is 1.
  if (text_.accept('/')) {
    field.visibility =
        visibility_or_warn(text_.take(), start, "unknown visibility character for field");
  }
  field.type = parse_type();
  if (!field.type)
    return false;

  // A second colon after the type marks a static member, which has a physname in place of a
  // position and size.
  if (text_.accept(':')) {
    field.physname = text_.take_through(';');
    return field.physname || bad_stab(start);
  }
  // The second number is read only if the first was, so testing bitsize covers both.
  const auto bitpos = text_.accept(',') ? parse_number_through(',') : std::nullopt;
  const auto bitsize = bitpos ? parse_number_through(';') : std::nullopt;
  if (!bitsize)
    return bad_stab(start);
  field.bitpos = static_cast<uint32_t>(*bitpos);
  field.bitsize = static_cast<uint32_t>(*bitsize);
  // This is how a field that was optimised away is described.
  if (*bitpos == 0 && *bitsize == 0)
    field.visibility = DEBUG_VISIBILITY_IGNORE;
  return true;
}

bool stab_type_parser::parse_methods(const definition& owner, debug_class_parts& parts) {
  const std::string_view start = text_.rest();
  while (text_.peek() != ';' && starts_with_method(text_.rest())) {
    method_group group{.owner = owner, .start = start};
    // starts_with_method has seen the "::", so name holds a value when it is tested. For "op$::+."
    // it is first "op$" and then "+".
    optional_name name = text_.take_through(':');
    text_.take();
    // An operator's name may hold colons, so it comes after the "::".
    if (name->starts_with("op$"))
      name = text_.take_through('.');
    if (!name)
      return bad_stab(start);
    group.record.name = *name;

    // A name has at least one variant, and overloads follow one another until a semicolon closes
    // the group.
    do {
      if (!parse_method_variant(group))
        return false;
    } while (!text_.at_end() && !text_.accept(';'));
    parts.methods.push_back(std::move(group.record));
  }
  return true;
}

bool stab_type_parser::parse_method_variant(method_group& group) {
  // next_type is a type that parse_virtual_slot read ahead, together with its colon. The exchange
  // clears it so that the following variant reads its own.
  debug_method_variant_record variant{.type = std::exchange(group.next_type, nullptr)};
  if (!variant.type) {
    variant.type = parse_type();
    if (!variant.type)
      return false;
    if (!text_.accept(':'))
      return bad_stab(group.start);
  }
  const optional_name physname = text_.take_through(';');
  if (!physname)
    return bad_stab(group.start);
  variant.physname = *physname;
  // The "##" form in parse_method_type gives a method type without a parameter list. Such a
  // variant must go through complete_stub before it is stored.
  bool is_stub = debug_get_type_kind(variant.type) == DEBUG_KIND_METHOD &&
                 !debug_get_parameter_types(variant.type);
  // Unlike a field's, an unknown digit here becomes public without a warning.
  variant.visibility = visibility_of(text_.take()).value_or(DEBUG_VISIBILITY_PUBLIC);
  parse_qualifiers(group, variant);

  if (text_.accept('*')) {
    if (!parse_virtual_slot(group, variant))
      return false;
  } else if (text_.accept('?')) {
    variant.voffset = debug_method_variant_record::static_voffset;
    // A static function also counts as a stub when its physname does not open with the method's
    // name: for "get", "get__1A" passes and "_ZN1A3getEv" does not.
    is_stub = is_stub || !variant.physname.starts_with(group.record.name);
  } else if (!text_.accept('.')) {
    warn_stab(group.start, "member function type missing");
  }

  if (is_stub && !complete_stub(group, variant))
    return false;
  group.record.variants.push_back(variant);
  return true;
}

void stab_type_parser::parse_qualifiers(const method_group& group,
                                        debug_method_variant_record& variant) {
  // The letter is peeked at first, because accept_any tells only that one matched. B gives const,
  // C volatile, D both and A neither. A "*", "." or "?" means the letter was left out, and it
  // stays unread for parse_method_variant.
  const char letter = text_.peek();
  if (text_.accept_any("ABCD")) {
    variant.is_const = letter == 'B' || letter == 'D';
    variant.is_volatile = letter == 'C' || letter == 'D';
  } else if (!contains("*.?", letter)) {
    warn_stab(group.start, "const/volatile indicator missing");
  }
}

bool stab_type_parser::parse_virtual_slot(method_group& group,
                                          debug_method_variant_record& variant) {
  // Some compilers set the top bit of the offset as a flag.
  constexpr uint64_t offset_mask = 0x7fffffff;
  const std::optional<uint64_t> offset = parse_number_through(';');
  if (!offset)
    return bad_stab(group.start);
  // With the flag set, 2147483651 (0x80000003) becomes slot 3.
  variant.voffset = *offset & offset_mask;
  // This semicolon is left in place: it closes the group, and parse_methods takes it.
  if (text_.peek() == ';')
    return true;

  // The context is optional, so this type may already belong to the next variant.
  debug_type type = parse_type();
  if (!type)
    return false;
  // A colon shows that the type opens the next variant, so it is handed over in next_type. A
  // semicolon shows that it was this variant's context.
  if (text_.accept(':'))
    group.next_type = type;
  else if (text_.accept(';'))
    variant.context = type;
  else
    return bad_stab(group.start);
  return true;
}

bool stab_type_parser::complete_stub(const method_group& group,
                                     debug_method_variant_record& variant) {
  const method_stub stub{.name = group.record.name,
                         .class_tag = group.owner.name,
                         .class_type = tables_.find_type(group.owner.number),
                         .return_type = debug_get_return_type(variant.type)};
  if (!stub.class_type)
    return false;
  if (!stub.return_type)
    return bad_stab(group.start);
  return complete_method_stub(context_, tables_, stub, variant);
}

// Reads an optional tail such as "~%5;", where 5 is the type that holds the virtual-table pointer.
// A string without the "~" or the "%" is accepted as it stands.
bool stab_type_parser::parse_vtable_holder(const definition& owner, debug_class_parts& parts) {
  const std::string_view start = text_.rest();
  text_.accept(';');
  if (!text_.accept('~'))
    return true;
  text_.accept_any("=+-");
  if (!text_.accept('%'))
    return true;

  // The owner's type is still being built, so it has to be recognised by number alone. Another
  // type is read again from here, because its number may open a definition.
  const text_cursor before = text_;
  const std::optional<stab_type_number> number = parse_type_number();
  if (!number)
    return false;
  if (*number == owner.number) {
    parts.owns_vtable = true;
    return true;
  }
  text_ = before;
  parts.vtable_base = parse_type();
  if (!parts.vtable_base)
    return false;
  return text_.take_through(';') || bad_stab(start);
}

}  // namespace marlkit::debuginfo
