/*
 * Completes a method whose physical name may hold no more than its argument codes. The given text
 * decides whether it is a whole name already or needs the method's name and class put in front.
 * The arguments are then demangled from the result and joined with the stub's class and return
 * type into a method type.
 */
#include "tools/debuginfo/stabs/method_stub.h"

#include <string>
#include <utility>

#include "support/ascii.h"
#include "tools/debuginfo/complain.h"
#include "tools/debuginfo/stabs/older_mangling.h"
#include "tools/debuginfo/stabs/v3_mangling.h"

namespace marlkit::debuginfo {
namespace {

bool is_whole_constructor_name(std::string_view text) {
  return starts_older_constructor(text) || text.starts_with("__ct");
}

bool is_destructor_name(std::string_view text) {
  return text.starts_with("_$_") || text.starts_with("_._") || text.starts_with("__dt");
}

bool is_v3_name(std::string_view text) {
  return text.starts_with("_Z");
}

// What stands between a method's name and its argument codes.
std::string class_signature(optional_name tag, const debug_method_variant_record& variant) {
  // For a const method bar of class foo this gives "__C3foo", and with the argument code "i" the
  // whole name is "bar__C3fooi".
  std::string signature = "__";
  if (variant.is_const)
    signature += 'C';
  if (variant.is_volatile)
    signature += 'V';
  // For a template the mangled class is part of the argument text already.
  if (tag && !contains(*tag, '<'))
    format_to(signature, "%d%s", tag->size(), *tag);
  return signature;
}

}  // namespace

bool complete_method_stub(debug_context& context, stab_type_tables& tables, const method_stub& stub,
                          debug_method_variant_record& variant) {
  const std::string_view given = variant.physname;
  // Left empty for a name that came whole, so that parse_older_arguments searches for the
  // separator itself.
  std::optional<size_t> separator;
  if (!is_destructor_name(given) && !is_whole_constructor_name(given) && !is_v3_name(given)) {
    // A constructor is named like its class, and its physical name starts directly with the "__".
    const std::string_view name = stub.name == stub.class_tag ? "" : stub.name;
    if (name.starts_with("op$") || name.starts_with("op.")) {
      complain("No mangling for \"%s\"\n", name);
      return false;
    }
    // The position is known here and need not be searched for, which matters when the method's own
    // name contains "__".
    separator = name.size();
    variant.physname =
        context.keep(concat({name, class_signature(stub.class_tag, variant), given}));
  }

  std::optional<debug_argument_list> arguments;
  // The given text is tested, since the completed name is no longer empty. An engaged but empty
  // list means no arguments; a missing list means failure.
  if (given.empty() || is_destructor_name(given))
    arguments.emplace();
  else if (is_v3_name(variant.physname))
    arguments = demangle_v3_arguments(context, tables, variant.physname);
  else if (const auto mangled = parse_older_arguments(variant.physname, separator))
    arguments = resolve_older_arguments(context, tables, *mangled);
  if (!arguments)
    return false;
  variant.type = context.make_method_type(stub.return_type, stub.class_type, std::move(arguments));
  return true;
}

}  // namespace marlkit::debuginfo
