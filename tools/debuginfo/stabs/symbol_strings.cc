// The strings that declare something: a name, a colon, a letter for what it is, and a type.
#include <cstdlib>
#include <string>

#include "objfile/core/stab_entry.h"
#include "tools/debuginfo/stabs/reader.h"
#include "tools/debuginfo/stabs/stab_messages.h"
#include "tools/debuginfo/stabs/type_parser.h"

namespace marlkit::debuginfo {
namespace {

// The first colon that is not half of a "::".
size_t find_name_end(std::string_view text) {
  // In "A::b:F1" the colon at 1 is doubled, so the search goes on from 3 and stops at 4.
  size_t colon = text.find(':');
  while (colon != std::string_view::npos && text.substr(colon).starts_with("::"))
    colon = text.find(':', colon + 2);
  return colon;
}

optional_name declared_name(std::string_view text, size_t length) {
  if (text.starts_with("$t"))
    return "this";
  if (text.starts_with("$e"))
    return "eh_throw";
  // The caller has found a colon in the text, so a leading "$" has a character after it and
  // text[1] is in range. The name is kept as written even after the warning.
  if (text.starts_with('$') && !contains("v_X", text[1]))
    warn_stab(text, "unknown C++ encoded name");
  const std::string_view name = text.substr(0, length);
  // An empty name or a lone space means that the declaration is nameless, which callers see as
  // nullopt.
  return name.empty() || name == " " ? std::nullopt : optional_name(name);
}

// A negative constant wraps in the cast: "-1" becomes 18446744073709551615.
uint64_t decimal_constant(const text_cursor& text) {
  return static_cast<uint64_t>(parse_signed(text.rest(), 10).value);
}

}  // namespace

bool stab_reader::parse_symbol_string(const stab_record& entry) {
  const size_t name_end = find_name_end(entry.text);
  if (name_end == std::string_view::npos)
    return bad_stab(entry.text);
  // "main:F1" becomes the name "main" and a cursor on "F1"; the colon belongs to neither.
  declaration declared{entry, declared_name(entry.text, name_end),
                       text_cursor(entry.text.substr(name_end + 1))};
  return parse_declaration(declared);
}

bool stab_reader::parse_declaration(declaration& declared) {
  text_cursor& text = declared.text;
  // A type number with no letter before it declares a local variable. It is only peeked at, so
  // parse_variable still finds the whole number.
  switch (starts_type_number(text.peek()) ? 'l' : text.take()) {
    case 'c': return parse_constant(declared);
    case 'C': return parse_type(declared) && debug_context::record_label();
    case 'f': return parse_function(declared, DEBUG_LINK_LOCAL);
    case 'F': return parse_function(declared, DEBUG_LINK_GLOBAL);
    case 'G': return parse_variable(declared, DEBUG_VAR_GLOBAL);
    case 'l':
    case 's':
    case 'X': return parse_variable(declared, DEBUG_VAR_LOCAL);
    case 'r': return parse_variable(declared, DEBUG_VAR_REGISTER);
    case 'S': return parse_variable(declared, DEBUG_VAR_FILE_STATIC);
    case 'V': return parse_variable(declared, DEBUG_VAR_LOCAL_STATIC);
    case 'p': return parse_parameter(declared, DEBUG_PARAM_STACK);
    case 'P':
      // This letter has two meanings, told apart by the entry that holds it: a prototype in an
      // N_FUN, a register parameter in other entries.
      return declared.entry.type == N_FUN ? skip_prototype(declared)
                                          : parse_parameter(declared, DEBUG_PARAM_REGISTER);
    case 'R': return parse_parameter(declared, DEBUG_PARAM_REGISTER);
    case 'v': return parse_parameter(declared, DEBUG_PARAM_REFERENCE);
    case 'a': return parse_parameter(declared, DEBUG_PARAM_REFERENCE_REGISTER);
    case 't': return parse_typedef(declared);
    case 'T': return parse_tag(declared);
    case 'Y': return (text.accept("n0") && text.take_through(';')) || bad_stab(declared.entry.text);
    default: return bad_stab(declared.entry.text);
  }
}

// Callers go on reading declared.text from where the type ended, as parse_constant does for its
// comma.
debug_type stab_reader::parse_type(declaration& declared) {
  return stab_type_parser(context_, tables_, declared.text).parse_type();
}

// The model has no use for these types, but they may define type numbers.
bool stab_reader::skip_type_list(declaration& declared) {
  // Each type follows a semicolon of its own, so ";2;3" reads two types and an empty list
  // succeeds.
  while (declared.text.accept(';')) {
    if (!parse_type(declared))
      return false;
  }
  return true;
}

// Of a function that is defined elsewhere. The return type may be left out.
bool stab_reader::skip_prototype(declaration& declared) {
  if (starts_type_number(declared.text.peek()) && !parse_type(declared))
    return false;
  return skip_type_list(declared);
}

// After the letter, "=i5" is an integer, "=r1.5" a floating-point number and "=e6,2" the value 2
// of type 6.
bool stab_reader::parse_constant(declaration& declared) {
  text_cursor& text = declared.text;
  if (text.accept("=i"))
    return context_.record_int_const(declared.name, decimal_constant(text));
  if (text.accept("=r")) {
    // strtod needs a terminating NUL, which a string_view does not promise, so the text is copied
    // first.
    const double value = std::strtod(std::string(text.rest()).c_str(), nullptr);
    return context_.record_float_const(declared.name, value);
  }
  if (text.accept("=e")) {
    debug_type type = parse_type(declared);
    if (!type)
      return false;
    if (text.accept(','))
      return context_.record_typed_const(declared.name, type, decimal_constant(text));
  }
  // Reached by an unknown form, and by "=e" when no comma follows the type.
  return bad_stab(declared.entry.text);
}

// In "main:F1;2;3" type 1 is the return type. Types 2 and 3 are read after the function has been
// recorded, and only if that succeeded.
bool stab_reader::parse_function(declaration& declared, debug_linkage linkage) {
  return context_.record_function(declared.name.value_or(""), parse_type(declared), linkage,
                                  declared.entry.value) &&
         skip_type_list(declared);
}

bool stab_reader::parse_variable(declaration& declared, debug_variable_kind kind) {
  pending_variable variable{declared.name, parse_type(declared), kind, declared.entry.value};
  if (!variable.type)
    return false;
  // A named global takes the address found under its name. The entry's own value stays only when
  // the lookup finds nothing.
  if (kind == DEBUG_VAR_GLOBAL && variable.name)
    variable.value = find_address_(*variable.name).value_or(variable.value);
  return record_variable(variable);
}

bool stab_reader::parse_parameter(declaration& declared, debug_parameter_kind kind) {
  // In "pF1" the type is what a procedure returns, so the parameter becomes a pointer to a
  // function returning type 1. The kind is tested first so that an F is not consumed for other
  // parameters.
  const bool is_procedure = kind == DEBUG_PARAM_STACK && declared.text.accept('F');
  debug_type type = parse_type(declared);
  if (is_procedure)
    type = context_.make_pointer_type(context_.make_function_type(type));
  return context_.record_parameter(declared.name, type, kind, declared.entry.value);
}

bool stab_reader::parse_typedef(declaration& declared) {
  const named_definition defined =
      stab_type_parser(context_, tables_, declared.text).parse_definition(declared.name);
  // Without a name there is nothing more to record, so success depends only on whether the type
  // was read.
  if (!defined.type || !declared.name)
    return defined.type != nullptr;
  debug_type named = context_.name_type(*declared.name, defined.type);
  // The slot now gives the named type to later uses of the number. A string that only refers to a
  // type, such as "t5", has no slot to update.
  if (named && defined.slot)
    defined.slot->type = named;
  return named != nullptr;
}

bool stab_reader::parse_tag(declaration& declared) {
  // "Tt" declares a tag and a typedef of the same name at once.
  const bool is_typedef_too = declared.text.accept('t');
  const named_definition defined =
      stab_type_parser(context_, tables_, declared.text).parse_definition(declared.name);
  if (!defined.type || !declared.name)
    return defined.type != nullptr;
  debug_type type = context_.tag_type(*declared.name, defined.type);
  if (!type)
    return false;
  // Hands the type to the tables for cross references to this tag. A definition that is just a
  // cross reference to its own tag is left out, since it would resolve to itself.
  if (!defined.is_self_reference)
    tables_.resolve_tag(*declared.name, type);
  // This has to follow resolve_tag: the tables get the tagged type, while the slot below gets the
  // typedef.
  if (is_typedef_too)
    type = context_.name_type(*declared.name, type);
  if (defined.slot)
    defined.slot->type = type;
  return true;
}

}  // namespace marlkit::debuginfo
