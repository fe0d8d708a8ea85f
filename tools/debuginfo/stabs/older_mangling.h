// The argument types of a function whose name is mangled in the older scheme: the function's name,
// "__", its class and a code for each argument, as in "get__C3FooPci".
// older_mangling.cc takes a name apart; older_mangling_types.cc makes types and texts of the parts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/debuginfo/context.h"
#include "tools/debuginfo/stabs/type_tables.h"

namespace marlkit::debuginfo {

struct fundamental_type {
  char code;
  char sign;  // 'U', 'S' or, for the plain type, NUL
  scalar_description scalar;
  std::string_view typedef_name;
  std::string_view template_spelling;  // in a template's name, which has no blanks
};

// Null for an unknown code. A sign that means nothing for the type is ignored.
const fundamental_type* find_fundamental_type(char code, char sign);

enum class mangled_form {
  fundamental,
  class_name,      // a typedef name or a tag of any kind
  class_tag,       // a template or the class of a member: always a tag
  qualified_name,  // operands: the names, outermost first
  pointer,         // operand: the target, as for the next four
  reference,
  const_qualified,
  volatile_qualified,
  array,
  function,  // operands: the arguments, the return type
  method,    // operands: the class, the arguments, the return type
  offset,    // operands: the class, the member's type
};

struct mangled_type {
  mangled_form form = mangled_form::fundamental;
  std::vector<mangled_type> operands;
  std::string name;
  const fundamental_type* fundamental = nullptr;
  uint64_t upper_bound = 0;
  bool varargs = false;
};

struct mangled_arguments {
  std::vector<mangled_type> types;
  bool varargs = false;
};

// A constructor has no function name: the class follows the "__" at once.
bool starts_older_constructor(std::string_view physname);

// `separator` is the place of the "__", when known. Reports a name that is malformed.
[[nodiscard]] std::optional<mangled_arguments> parse_older_arguments(
    std::string_view physname, std::optional<size_t> separator);

// The type as it is written among the arguments in a template's tag: "charconst*".
std::string template_spelling(const mangled_type& type);

// Named types are taken from the model; classes become tags, which bind to the STABS definitions.
debug_argument_list resolve_older_arguments(debug_context& context, stab_type_tables& tables,
                                            const mangled_arguments& arguments);

}  // namespace marlkit::debuginfo
