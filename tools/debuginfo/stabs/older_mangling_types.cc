/*
 * Gives the argument types parsed from an older mangled name two other shapes: the text they have
 * in a template's tag, and types of the debug model. The text comes from spell, which wraps a
 * growing declarator around one form after another until it reaches a name. The types come from
 * older_resolver, which resolves operands before the type built on them and records new tags
 * through the tables. Both rely on the operand order set out for mangled_form, where the return
 * type or target stands last, and on the table of fundamental types that find_fundamental_type
 * searches.
 */
#include <span>

#include "support/format.h"
#include "tools/debuginfo/stabs/older_mangling.h"
#include "tools/debuginfo/stabs/type_parser.h"

namespace marlkit::debuginfo {
namespace {

// The signed and unsigned forms of a code come before its plain one.
constexpr fundamental_type fundamental_types[] = {
    {'v', 0, void_scalar, "void", "void"},
    {'x', 'U', unsigned_scalar(8), "long long unsigned int", "unsignedlonglong"},
    {'x', 0, signed_scalar(8), "long long int", "longlong"},
    {'l', 'U', unsigned_scalar(4), "long unsigned int", "unsignedlong"},
    {'l', 0, signed_scalar(4), "long int", "long"},
    {'i', 'U', unsigned_scalar(4), "unsigned int", "unsignedint"},
    {'i', 0, signed_scalar(4), "int", "int"},
    {'s', 'U', unsigned_scalar(2), "short unsigned int", "unsignedshort"},
    {'s', 0, signed_scalar(2), "short int", "short"},
    {'b', 0, bool_scalar(4), "bool", "bool"},
    {'c', 'U', unsigned_scalar(1), "unsigned char", "unsignedchar"},
    {'c', 'S', signed_scalar(1), "signed char", "signedchar"},
    {'c', 0, signed_scalar(1), "char", "char"},
    {'w', 0, unsigned_scalar(2), "__wchar_t", "wchar_t"},
    {'r', 0, float_scalar(8), "long double", "longdouble"},
    {'d', 0, float_scalar(8), "double", "double"},
    {'f', 0, float_scalar(4), "float", "float"},
};

// Cuts away the class in front, for a method, and the return type at the end. A method with the
// operands Foo, int, char, void has first = 1 and 4 - 1 - 1 = 2 arguments: int and char. The
// return type must be present, even for an empty argument list, or the unsigned count wraps
// around. The span points into `function` and must not outlive it.
std::span<const mangled_type> arguments_of(const mangled_type& function) {
  const size_t first = function.form == mangled_form::method ? 1 : 0;
  return std::span(function.operands).subspan(first, function.operands.size() - first - 1);
}

// The first element is known by its address, so equal types later in the list still get their
// separator.
std::string joined_spellings(std::span<const mangled_type> types, std::string_view separator) {
  std::string text;
  for (const mangled_type& type : types)
    text += concat({&type == types.data() ? "" : separator, template_spelling(type)});
  return text;
}

// No arguments give "()", a lone ellipsis "(...)", and an int before an ellipsis "(int,...)".
std::string argument_spelling(const mangled_type& function) {
  std::string list = joined_spellings(arguments_of(function), ",");
  if (function.varargs)
    list += list.empty() ? "..." : ",...";
  return concat({"(", list, ")"});
}

// A C declarator grows from the inside out, and a suffix binds tighter than a '*' or an '&'.
std::string spell(const mangled_type& type, const std::string& declarator) {
  // The last operand is what the declarator applies to: the target, the return type or the
  // member's type. A pointer to a const char passes "*" to the const, which passes "const*" to the
  // char, and the result is "charconst*".
  const auto around = [&type](std::initializer_list<std::string_view> parts) {
    return spell(type.operands.back(), concat(parts));
  };
  // Without the parentheses, a pointer to an array would read as an array of pointers: "*" must
  // become "(*)" before "[9]" follows. A declarator that starts with '[' is itself a suffix, so
  // arrays of arrays simply line up as "[2][3]".
  const bool needs_group = !declarator.empty() && !declarator.starts_with('[');
  const std::string grouped = needs_group ? concat({"(", declarator, ")"}) : declarator;
  switch (type.form) {
    case mangled_form::fundamental:
      return concat({type.fundamental->template_spelling, declarator});
    // Both kinds of class end in the return below the switch, which puts the name before the
    // declarator.
    case mangled_form::class_name:
    case mangled_form::class_tag: break;
    case mangled_form::qualified_name: return joined_spellings(type.operands, "::") + declarator;
    case mangled_form::pointer: return around({"*", declarator});
    case mangled_form::reference: return around({"&", declarator});
    case mangled_form::const_qualified: return around({"const", declarator});
    case mangled_form::volatile_qualified: return around({"volatile", declarator});
    case mangled_form::array: return around({grouped, format("[%u]", type.upper_bound)});
    case mangled_form::function: return around({grouped, argument_spelling(type)});
    case mangled_form::method:
      // The class belongs to the declarator, so the parentheses are written even when that is
      // empty. For a pointer to a method of Foo that takes an int and returns void, "*" becomes
      // "(Foo::*)(int)" and then "void(Foo::*)(int)".
      return around({"(", template_spelling(type.operands.front()), "::", declarator, ")",
                     argument_spelling(type)});
    case mangled_form::offset:
      return around({"(", template_spelling(type.operands.front()), "::", declarator, ")"});
  }
  return type.name + declarator;
}

class older_resolver {
 public:
  older_resolver(debug_context& context, stab_type_tables& tables)
      : context_(context), tables_(tables) {}

  debug_argument_list resolve_list(std::span<const mangled_type> types, bool varargs);

 private:
  debug_type resolve(const mangled_type& type);
  debug_type resolve_class_name(std::string_view name);
  debug_type resolve_qualified(const mangled_type& type);
  debug_type resolve_member_or_function(const mangled_type& type);

  debug_context& context_;
  stab_type_tables& tables_;
};

debug_argument_list older_resolver::resolve_list(std::span<const mangled_type> types,
                                                 bool varargs) {
  debug_argument_list list{.varargs = varargs};
  for (const mangled_type& type : types)
    list.types.push_back(resolve(type));
  return list;
}

debug_type older_resolver::resolve(const mangled_type& type) {
  switch (type.form) {
    case mangled_form::fundamental: {
      // A type the model already knows by this name is preferred; the scalar from the table is
      // made when there is none.
      debug_type named = context_.find_named_type(type.fundamental->typedef_name);
      return named ? named : make_scalar_type(context_, type.fundamental->scalar);
    }
    case mangled_form::class_name: return resolve_class_name(type.name);
    case mangled_form::class_tag: return tables_.find_tagged_type(type.name, DEBUG_KIND_CLASS);
    case mangled_form::qualified_name: return resolve_qualified(type);
    case mangled_form::pointer: return context_.make_pointer_type(resolve(type.operands.front()));
    case mangled_form::reference:
      return context_.make_reference_type(resolve(type.operands.front()));
    case mangled_form::const_qualified:
      return context_.make_const_type(resolve(type.operands.front()));
    case mangled_form::volatile_qualified:
      return context_.make_volatile_type(resolve(type.operands.front()));
    case mangled_form::array:
      // The number is the highest index, not the count: 9 stands for the indexes 0 to 9.
      return context_.make_array_type(resolve(type.operands.front()), default_index_type(context_),
                                      {0, static_cast<int64_t>(type.upper_bound)});
    case mangled_form::function:
    case mangled_form::method:
    case mangled_form::offset: break;
  }
  return resolve_member_or_function(type);
}

// A bare name does not say whether it is a struct, a union or an enum, so the tag is asked for
// with DEBUG_KIND_ILLEGAL instead of a definite kind.
debug_type older_resolver::resolve_class_name(std::string_view name) {
  debug_type named = context_.find_named_type(name);
  return named ? named : tables_.find_tagged_type(name, DEBUG_KIND_ILLEGAL);
}

// Walks inward, with `scope` as the class found so far. For Outer::Inner, Outer becomes a class
// tag unless it is found as a nested type, because something is nested in it. Inner is looked up
// among the types in Outer and, failing that, by its own name alone, as a typedef or a tag. The
// last part is recognised by address, so a name that occurs twice, as in Foo::Foo, causes no
// mix-up.
debug_type older_resolver::resolve_qualified(const mangled_type& type) {
  debug_type scope = nullptr;
  for (const mangled_type& part : type.operands) {
    const bool is_template = part.form == mangled_form::class_tag;
    if (debug_type nested = is_template ? nullptr : find_field_type_named(scope, part.name))
      scope = nested;
    else if (!is_template && &part == &type.operands.back())
      scope = resolve_class_name(part.name);
    else
      scope = tables_.find_tagged_type(part.name, DEBUG_KIND_CLASS);
  }
  return scope;
}

// Tags come out in the order of their first mention, so the parts are resolved left to right.
debug_type older_resolver::resolve_member_or_function(const mangled_type& type) {
  // A plain function has no class: its first operand is an argument or the return type.
  debug_type owner = type.form == mangled_form::function ? nullptr : resolve(type.operands.front());
  if (type.form == mangled_form::offset)
    return context_.make_offset_type(owner, resolve(type.operands.back()));
  // The arguments and the return type are resolved in statements of their own because C++ does not
  // fix the order in which the arguments of one call are evaluated.
  debug_argument_list arguments = resolve_list(arguments_of(type), type.varargs);
  debug_type return_type = resolve(type.operands.back());
  if (type.form == mangled_form::method)
    return context_.make_method_type(return_type, owner, std::move(arguments));
  return context_.make_function_type(return_type, std::move(arguments));
}

}  // namespace

// The first match wins, which is why the order of the table matters. 'i' with 'U' stops at
// unsigned int, while 'd' with 'U' passes on to the plain double. The result points into a
// constant table and stays valid.
const fundamental_type* find_fundamental_type(char code, char sign) {
  for (const fundamental_type& type : fundamental_types) {
    if (type.code == code && (type.sign == sign || type.sign == '\0'))
      return &type;
  }
  return nullptr;
}

std::string template_spelling(const mangled_type& type) {
  return spell(type, "");
}

debug_argument_list resolve_older_arguments(debug_context& context, stab_type_tables& tables,
                                            const mangled_arguments& arguments) {
  return older_resolver(context, tables).resolve_list(arguments.types, arguments.varargs);
}

}  // namespace marlkit::debuginfo
