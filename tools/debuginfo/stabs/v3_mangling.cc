#include "tools/debuginfo/stabs/v3_mangling.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/demangle.h"
#include "support/depth_guard.h"
#include "tools/debuginfo/stabs/stab_messages.h"
#include "tools/debuginfo/stabs/text_cursor.h"

namespace marlkit::debuginfo {
namespace {

constexpr int max_nesting = 256;
constexpr size_t nowhere = std::string_view::npos;
constexpr std::string_view anonymous_namespace = "(anonymous namespace)";

struct builtin_spelling {
  std::string_view text;
  std::optional<scalar_description> scalar;  // absent: the model has nothing like it
};

constexpr builtin_spelling builtin_spellings[] = {
    {"void", void_scalar},
    {"bool", bool_scalar(1)},
    {"char", signed_scalar(1)},
    {"signed char", signed_scalar(1)},
    {"unsigned char", unsigned_scalar(1)},
    {"short", signed_scalar(2)},
    {"unsigned short", unsigned_scalar(2)},
    {"int", signed_scalar(4)},
    {"unsigned int", unsigned_scalar(4)},
    {"long", signed_scalar(4)},
    {"unsigned long", unsigned_scalar(4)},
    {"wchar_t", unsigned_scalar(4)},
    {"long long", signed_scalar(8)},
    {"unsigned long long", unsigned_scalar(8)},
    {"__int128", signed_scalar(16)},
    {"unsigned __int128", unsigned_scalar(16)},
    {"float", float_scalar(4)},
    {"double", float_scalar(8)},
    {"long double", float_scalar(8)},
    {"__float128", float_scalar(16)},
    {"char8_t", std::nullopt},
    {"char16_t", std::nullopt},
    {"char32_t", std::nullopt},
    {"decltype(nullptr)", std::nullopt},
};

// The mangling has a code for each of these as a whole, so they are single tags.
constexpr std::string_view standard_abbreviations[] = {"std::string", "std::istream",
                                                       "std::ostream", "std::iostream"};

// The forms that have no counterpart in the model, as the message numbers them.
enum class foreign_form { other = 1, rvalue_reference, array, pointer_to_member };

debug_type unrecognized(foreign_form form) {
  complain("Unrecognized demangle component %d\n", form);
  return nullptr;
}

int nesting_change(char c) {
  if (c == '<' || c == '(')
    return 1;
  return c == '>' || c == ')' ? -1 : 0;
}

// Splits at the separators that stand outside all brackets.
std::vector<std::string_view> split_outside_brackets(std::string_view text,
                                                     std::string_view separator) {
  std::vector<std::string_view> pieces;
  size_t piece_start = 0;
  int nesting = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    nesting += nesting_change(text[at]);
    if (nesting == 0 && at >= piece_start && text.substr(at).starts_with(separator)) {
      pieces.push_back(text.substr(piece_start, at - piece_start));
      piece_start = at + separator.size();
    }
  }
  pieces.push_back(text.substr(piece_start));
  return pieces;
}

// Where the parenthesis that ends the text is opened.
size_t last_group_start(std::string_view text) {
  int nesting = 0;
  for (size_t at = text.ends_with(')') ? text.size() : 0; at-- > 0;) {
    nesting += (text[at] == ')') - (text[at] == '(');
    if (nesting == 0)
      return at;
  }
  return nowhere;
}

std::string_view without_parentheses(std::string_view group) {
  return group.substr(1, group.size() - 2);
}

std::string_view without_method_qualifiers(std::string_view text) {
  for (const std::string_view qualifier : {" &&", " &", " restrict", " volatile", " const"}) {
    if (text.ends_with(qualifier))
      text.remove_suffix(qualifier.size());
  }
  return text;
}

bool starts_declarator(std::string_view text) {
  if (text.starts_with(anonymous_namespace) || text.starts_with("(nullptr)"))
    return false;
  for (const std::string_view start :
       {"*", "&", "(", " (", " [", " const", " volatile", " restrict"}) {
    if (text.starts_with(start))
      return true;
  }
  return false;
}

// The length of the name with which a type begins: "A<B*>" of "A<B*> const&".
size_t base_name_length(std::string_view type) {
  int nesting = 0;
  size_t length = 0;
  while (length < type.size() && (nesting != 0 || !starts_declarator(type.substr(length))))
    nesting += nesting_change(type[length++]);
  return length;
}

class v3_converter {
 public:
  v3_converter(debug_context& context, stab_type_tables& tables)
      : context_(context), tables_(tables) {}

  std::optional<debug_argument_list> argument_list(std::string_view text);

 private:
  debug_type base_type(std::string_view name);
  debug_type class_type(std::string_view name);
  debug_type member_type(debug_type scope, std::string_view name);
  debug_type apply_declarator(debug_type type, std::string_view declarator);
  debug_type apply_function_declarator(debug_type return_type, std::string_view declarator);

  debug_context& context_;
  stab_type_tables& tables_;
  int depth_ = 0;
};

std::optional<debug_argument_list> v3_converter::argument_list(std::string_view text) {
  debug_argument_list arguments;
  if (text.empty())
    return arguments;
  for (const std::string_view argument : split_outside_brackets(text, ", ")) {
    if (argument.empty()) {
      complain("Unexpected type in v3 arglist demangling\n");
      return std::nullopt;
    }
    if (argument == "...") {
      arguments.varargs = true;
      continue;
    }
    const size_t length = base_name_length(argument);
    debug_type base = base_type(argument.substr(0, length));
    if (!arguments.types.emplace_back(apply_declarator(base, argument.substr(length))))
      return std::nullopt;
  }
  return arguments;
}

debug_type v3_converter::base_type(std::string_view name) {
  if (name == "...") {
    complain("Unexpected demangled varargs\n");
    return nullptr;
  }
  const auto* builtin = std::ranges::find(builtin_spellings, name, &builtin_spelling::text);
  if (builtin != std::end(builtin_spellings)) {
    if (builtin->scalar)
      return make_scalar_type(context_, *builtin->scalar);
    complain("Unrecognized demangled builtin type\n");
    return nullptr;
  }
  if (name.ends_with("::"))
    return unrecognized(foreign_form::pointer_to_member);
  if (name.empty() || split_outside_brackets(name, " ").size() > 1)
    return unrecognized(foreign_form::other);
  if (std::ranges::count(standard_abbreviations, name) != 0)
    return tables_.find_tagged_type(name, DEBUG_KIND_ILLEGAL);
  return class_type(name);
}

// A template's tag is its whole text, scopes included. Other names are sought in their scope.
debug_type v3_converter::class_type(std::string_view name) {
  const std::vector<std::string_view> parts = split_outside_brackets(name, "::");
  const auto last_template = std::find_if(
      parts.rbegin(), parts.rend(), [](std::string_view part) { return part.ends_with('>'); });
  debug_type scope = nullptr;
  if (last_template != parts.rend())
    scope = tables_.find_tagged_type({name.begin(), last_template->end()}, DEBUG_KIND_CLASS);
  for (auto part = last_template.base(); part != parts.end(); ++part)
    scope = member_type(scope, *part);
  return scope;
}

debug_type v3_converter::member_type(debug_type scope, std::string_view name) {
  debug_type member = find_field_type_named(scope, name);
  return member ? member : tables_.find_tagged_type(name, DEBUG_KIND_ILLEGAL);
}

debug_type v3_converter::apply_declarator(debug_type type, std::string_view declarator) {
  text_cursor text(declarator);
  while (type && !text.at_end()) {
    if (text.accept(' ') || text.accept("restrict"))
      continue;
    if (text.peek() == '(')
      return apply_function_declarator(type, text.rest());
    if (text.accept("&&"))
      return unrecognized(foreign_form::rvalue_reference);
    if (text.accept('*'))
      type = context_.make_pointer_type(type);
    else if (text.accept('&'))
      type = context_.make_reference_type(type);
    else if (text.accept("const"))
      type = context_.make_const_type(type);
    else if (text.accept("volatile"))
      type = context_.make_volatile_type(type);
    else
      return unrecognized(text.peek() == '[' ? foreign_form::array : foreign_form::other);
  }
  return type;
}

// "(arguments)", or "(declarator)(arguments)" where the declarator applies to the function.
debug_type v3_converter::apply_function_declarator(debug_type return_type,
                                                   std::string_view declarator) {
  const depth_guard guard(depth_, max_nesting);
  if (guard.too_deep())
    return stab_bad_demangle(declarator);
  const size_t list_start = last_group_start(declarator);
  if (list_start == nowhere)
    return unrecognized(declarator.ends_with(']') ? foreign_form::array : foreign_form::other);
  const std::string_view inner = declarator.substr(0, list_start);
  if (!inner.empty() && last_group_start(inner) != 0)
    return unrecognized(foreign_form::other);

  auto arguments = argument_list(without_parentheses(declarator.substr(list_start)));
  if (!arguments)
    return nullptr;
  debug_type function = context_.make_function_type(return_type, std::move(arguments));
  return inner.empty() ? function : apply_declarator(function, without_parentheses(inner));
}

}  // namespace

std::optional<debug_argument_list> demangle_v3_arguments(debug_context& context,
                                                         stab_type_tables& tables,
                                                         std::string_view physname) {
  const std::optional<std::string> demangled = cplus_demangle(physname);
  if (!demangled) {
    stab_bad_demangle(physname);
    return std::nullopt;
  }
  const std::string_view declaration = without_method_qualifiers(*demangled);
  const size_t list_start = last_group_start(declaration);
  if (list_start == nowhere) {
    complain("Demangled name is not a function\n");
    return std::nullopt;
  }
  return v3_converter(context, tables)
      .argument_list(without_parentheses(declaration.substr(list_start)));
}

}  // namespace marlkit::debuginfo
