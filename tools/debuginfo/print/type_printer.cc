/*
 * Builds C declarator text on a stack: a type operation pushes a new text or rewrites the top one,
 * and the pop helpers turn finished entries into declarations. Pointer, array and function layers
 * go in at the '|', so they nest from the inside out, as C writes them. Operands must be pushed
 * before the operation that uses them and come off in reverse order. class_start_method leaves a
 * method's name in the class entry, and pop_method reads it from there later.
 */
#include "tools/debuginfo/print/type_printer.h"

#include <span>
#include <utility>

#include "support/ascii.h"
#include "support/format.h"

namespace marlkit::debuginfo {
namespace {

// For example, a pointer to "int32" becomes "int32 *|", and declaring p with it gives "int32 *p".
constexpr char name_marker = '|';

int32_t bits_in(uint32_t size) {
  return static_cast<int32_t>(size * 8);
}

std::string_view without_prefix(std::string_view text, std::string_view prefix) {
  return text.starts_with(prefix) ? text.substr(prefix.size()) : text;
}

// A plain class name needs no keyword before "::".
std::string_view scope_name(std::string_view domain) {
  // "class foo" becomes "foo", but "struct foo" and a class whose name holds a space stay whole.
  for (const std::string_view keyword : {"class ", "union class "}) {
    if (domain.starts_with(keyword) && !contains(domain.substr(keyword.size()), ' '))
      return domain.substr(keyword.size());
  }
  return domain;
}

// A value is written only where it differs from the one C would assign, so 0, 1, 5, 6 comes out as
// "a, b, c = 5, d".
std::string enumerator_list(const debug_enumerators& enumerators) {
  std::string text;
  uint64_t implied_value = 0;
  for (const debug_enumerator& enumerator : enumerators) {
    if (&enumerator != enumerators.data())
      text += ", ";
    text += enumerator.name;
    if (static_cast<uint64_t>(enumerator.value) != implied_value)
      format_to(text, " = %ld", enumerator.value);
    // The sum is unsigned so that the step past the largest signed value wraps instead of
    // overflowing.
    implied_value = static_cast<uint64_t>(enumerator.value) + 1;
  }
  return text;
}

// Bounds of 1 and 10 give "[1:10]", as C has no form for them. An upper bound of -1 means empty
// brackets only when the lower bound is 0.
std::string subscript(debug_bounds bounds) {
  if (bounds.lower != 0)
    return format("[%ld:%ld]", bounds.lower, bounds.upper);
  if (bounds.upper == -1)
    return "[]";
  return format("[%ld]", static_cast<int64_t>(bounds.length()));
}

// A kind without a keyword gives nothing, which makes tag_type fail without pushing.
optional_name tag_keyword(debug_type_kind kind) {
  switch (kind) {
    case DEBUG_KIND_STRUCT: return "struct";
    case DEBUG_KIND_UNION: return "union";
    case DEBUG_KIND_CLASS: return "class";
    case DEBUG_KIND_UNION_CLASS: return "union class";
    case DEBUG_KIND_ENUM: return "enum";
    default: return std::nullopt;
  }
}

}  // namespace

// An unnamed type with id 7 is called "%anon7".
std::string type_printer::tag_or_id(optional_name tag, uint32_t id) {
  return tag ? std::string(*tag) : "%anon" + std::to_string(id);
}

std::string_view type_printer::visibility_name(debug_visibility visibility) {
  // The enumerator's value is the index, so the names must stay in the order of debug_visibility.
  constexpr std::string_view names[] = {"public", "protected", "private", "/* ignore */"};
  return names[visibility];
}

std::string_view type_printer::struct_keyword(aggregate_form form) {
  return *tag_keyword(form == aggregate_form::is_struct ? DEBUG_KIND_STRUCT : DEBUG_KIND_UNION);
}

std::string_view type_printer::class_keyword(aggregate_form form) {
  return *tag_keyword(form == aggregate_form::is_struct ? DEBUG_KIND_CLASS
                                                        : DEBUG_KIND_UNION_CLASS);
}

bool type_printer::push_type(std::string text) {
  stack_.push_back({.text = std::move(text)});
  return true;
}

// The stack must not be empty. The entry's method, flavor and parents are lost with it.
std::string type_printer::pop_type() {
  std::string text = std::move(top().text);
  stack_.pop_back();
  return text;
}

bool type_printer::substitute_type(std::string_view text) {
  std::string& type = top().text;
  // A text that brings its own marker puts it where the old one was, ready for the next layer.
  if (const size_t marker = type.find(name_marker); marker != std::string::npos) {
    type.replace(marker, 1, text);
    return true;
  }
  // A body or parameter list without a marker is closed off before a declarator follows: "enum { a
  // }" and "*|" give "(enum { a }) *|".
  if (contains(text, name_marker) && type.find_first_of("{(") != std::string::npos)
    type = concat({"(", type, ")"});
  if (!text.empty())
    type.append(" ").append(text);
  return true;
}

std::string type_printer::pop_declaration(std::string_view name) {
  substitute_type(name);
  return pop_type();
}

std::string type_printer::pop_parameter(std::string_view name, debug_parameter_kind kind) {
  // The reference must be applied before the name takes the marker's place, which gives "int32
  // &x".
  if (is_by_reference(kind))
    reference_type();
  return concat({is_in_register(kind) ? "register " : "", pop_declaration(name)});
}

std::string type_printer::pop_baseclass(const debug_baseclass_record& base) {
  const std::string_view access = base.visibility == DEBUG_VISIBILITY_IGNORE
                                      ? "/* unknown visibility */"
                                      : visibility_name(base.visibility);
  // A virtual public base "class foo" is written "public virtual foo".
  return concat(
      {access, base.is_virtual ? " virtual " : " ", without_prefix(pop_declaration(""), "class ")});
}

std::string type_printer::pop_method(const debug_method_variant_record& variant) {
  std::string& type = top().text;
  // The qualifiers go at the end, behind the parameter list that method_type has already written:
  // "void foo::| (int32) const".
  if (variant.is_volatile)
    type += " volatile";
  if (variant.is_const)
    type += " const";
  if (variant.is_static())
    type.insert(0, "static ");
  // The name is in the class entry. That lies directly below the type, or one deeper when a
  // context is between them; a static variant counts as having none.
  const bool has_context = variant.context && !variant.is_static();
  return pop_declaration(top(has_context ? 2 : 1).method);
}

std::string type_printer::pop_vtable_note(vtable_holder vtable) {
  if (vtable == vtable_holder::none)
    return "";
  // Only a holder other than the class itself is on the stack, so only then is an entry popped.
  return concat({" vtable ", vtable == vtable_holder::self ? "self" : pop_type(), " "});
}

std::string type_printer::pop_argument_list(argument_shape arguments) {
  // With an unknown count nothing is popped, whereas a count of 0 gives "()".
  if (!arguments.count)
    return "(/* unknown */)";
  std::vector<std::string> texts(*arguments.count);
  // The last argument is on top, so the list is filled from the back.
  for (size_t at = texts.size(); at-- > 0;)
    texts[at] = pop_declaration("");
  if (arguments.varargs)
    texts.emplace_back("...");

  std::string list = "(";
  for (const std::string& text : texts)
    list.append(&text == texts.data() ? "" : ", ").append(text);
  return list + ")";
}

bool type_printer::empty_type() {
  return push_type("<undefined>");
}

bool type_printer::void_type() {
  return push_type("void");
}

bool type_printer::int_type(uint32_t size, signedness sign) {
  // The size is in bytes: 4 gives "int32" or "uint32".
  return push_type(format("%sint%d", sign == signedness::is_unsigned ? "u" : "", bits_in(size)));
}

bool type_printer::float_type(uint32_t size) {
  // Other sizes than 4 and 8 are named by their bits, so 16 gives "float128".
  if (size == 4)
    return push_type("float");
  return push_type(size == 8 ? "double" : format("float%d", bits_in(size)));
}

bool type_printer::complex_type(uint32_t size) {
  // The float text is pushed and popped again for its spelling, so size 8 gives "complex double".
  return float_type(size) && push_type("complex " + pop_type());
}

bool type_printer::bool_type(uint32_t size) {
  return push_type(format("bool%d", bits_in(size)));
}

bool type_printer::enum_type(optional_name tag, const debug_enumerators* enumerators) {
  return push_type(concat({"enum ", tag.value_or(""), tag ? " { " : "{ ",
                           enumerators ? enumerator_list(*enumerators) : "/* undefined */", " }"}));
}

bool type_printer::pointer_type() {
  const std::string_view type = top().text;
  const size_t marker = type.find(name_marker);
  // Brackets bind tighter than '*', so a pointer to "int32 |[10]" needs parentheses: "int32
  // (*|)[10]". Without them it would read as an array of pointers. A function type has parentheses
  // around its marker already.
  const bool is_array = marker != std::string::npos && type.substr(marker + 1).starts_with('[');
  return substitute_type(is_array ? "(*|)" : "*|");
}

bool type_printer::function_type(argument_shape arguments) {
  // The arguments lie above the return type and are popped before substitute_type looks at the
  // top. A pointer to the result reads "void (*|) (int32)".
  return substitute_type("(|) " + pop_argument_list(arguments));
}

bool type_printer::reference_type() {
  return substitute_type("&|");
}

bool type_printer::range_type(debug_bounds bounds) {
  return push_type(format("range (%s):%ld:%ld", pop_declaration(""), bounds.lower, bounds.upper));
}

bool type_printer::array_type(debug_bounds bounds, bool is_string) {
  // The index type lies above the element type.
  const std::string index = pop_type();
  // The new subscript goes before those of the element: three arrays of "int32 |[4]" become "int32
  // |[3][4]".
  substitute_type(name_marker + subscript(bounds));
  // Only the exact text "int" is left out; an index such as "int32" is added after a colon.
  if (index != "int")
    top().text.append(":").append(index);
  if (is_string)
    top().text += " /* string */";
  return true;
}

bool type_printer::set_type(bool is_bitstring) {
  return push_type(
      concat({"set { ", pop_declaration(""), " }", is_bitstring ? "/* bitstring */" : ""}));
}

bool type_printer::offset_type() {
  // The target type is on top and the class below it; the result reads "int32 class foo::|".
  const std::string target = pop_declaration("");
  return push_type(concat({target, " ", pop_declaration(""), "::|"}));
}

bool type_printer::method_type(bool has_domain, argument_shape arguments) {
  // From the top down the stack holds the domain, if there is one, then the arguments and the
  // return type, which stays and is rewritten.
  const std::string domain = has_domain ? pop_declaration("") : "";
  return substitute_type(concat({scope_name(domain), "::| ", pop_argument_list(arguments)}));
}

bool type_printer::const_type() {
  // The marker follows the qualifier, so "int32 *|" becomes "int32 *const |", a constant pointer.
  return substitute_type("const |");
}

bool type_printer::volatile_type() {
  return substitute_type("volatile |");
}

bool type_printer::class_start_method(std::string_view name) {
  // Only a view is stored, so the name's characters must last until the method's variants are
  // popped.
  top().method = name;
  return true;
}

bool type_printer::typedef_type(std::string_view name) {
  return push_type(std::string(name));
}

bool type_printer::tag_type(optional_name name, uint32_t id, debug_type_kind kind) {
  const optional_name keyword = tag_keyword(kind);
  return keyword && push_type(concat({*keyword, " ", tag_or_id(name, id)}));
}

}  // namespace marlkit::debuginfo
