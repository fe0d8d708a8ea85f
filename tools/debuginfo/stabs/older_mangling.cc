/*
 * Turns the argument codes of a name in the older mangling into a tree of mangled_type nodes, by
 * recursive descent. The name is split at its "__"; a conversion operator in front is checked, and
 * the signature behind it is parsed. Each parse step takes its codes from the cursor and fills the
 * node it is given. One parser serves one name, because the remembered types, the type count and
 * the nesting depth are shared by all its steps. Classes stay names here and are resolved by the
 * caller.
 */
#include "tools/debuginfo/stabs/older_mangling.h"

#include <utility>

#include "support/depth_guard.h"
#include "tools/debuginfo/stabs/stab_messages.h"
#include "tools/debuginfo/stabs/text_cursor.h"

namespace marlkit::debuginfo {
namespace {

// Limits the recursion of parse_type, so that a long run of 'P' is refused before it can use up
// the stack.
constexpr int max_nesting = 256;

// Repeat counts and back references let a short name stand for any number of types.
constexpr size_t max_types_in_name = 4096;

constexpr size_t nowhere = std::string_view::npos;

uint64_t decimal_value(std::string_view digits) {
  return parse_unsigned(digits, 10).value;
}

// One digit, or several that are closed by '_'.
std::optional<uint64_t> take_short_count(text_cursor& text) {
  if (!is_digit(text.peek()))
    return std::nullopt;
  // The longer form is tried on a copy, so that nothing is consumed if the '_' is missing. "12_"
  // gives 12, but "12" gives 1 and leaves the "2" for what follows.
  text_cursor ahead = text;
  const std::string_view digits = ahead.take_digits();
  if (digits.size() == 1 || !ahead.accept('_'))
    return decimal_value(text.take(1));
  text = ahead;
  return decimal_value(digits);
}

// A length and that many characters.
optional_name take_counted_name(text_cursor& text) {
  const uint64_t length = decimal_value(text.take_digits());
  // "3foo" gives "foo". A length beyond the end of the text gives nothing.
  return length <= text.rest().size() ? optional_name(text.take(length)) : std::nullopt;
}

// After 'Q': a digit, or a longer number between underscores. 0 when malformed.
uint64_t take_qualifier_count(text_cursor& text) {
  if (text.accept('_')) {
    const std::string_view digits = text.take_digits();
    // "_12_" gives 12; a leading zero or a missing second '_' makes it malformed.
    return !digits.starts_with('0') && text.accept('_') ? decimal_value(digits) : 0;
  }
  const uint64_t count = is_digit(text.peek()) ? decimal_value(text.take(1)) : 0;
  // The '_' after a single digit is optional.
  text.accept('_');
  return count;
}

std::string take_integer(text_cursor& text) {
  // The letter 'm' stands for the minus sign, so "m5" gives "-5".
  const std::string_view sign = text.accept('m') ? "-" : "";
  return concat({sign, text.take_digits()});
}

std::string take_real(text_cursor& text) {
  std::string number = take_integer(text);
  // Each mark is accepted at most once and in this order: "m1.5e3" gives "-1.5e3".
  for (const char mark : {'.', 'e'}) {
    if (text.accept(mark)) {
      number += mark;
      number += text.take_digits();
    }
  }
  return number;
}

// The value of a template argument, as text. `type_codes` is its mangled type.
std::optional<std::string> take_template_value(text_cursor& text, std::string_view type_codes) {
  // Qualifiers and similar prefixes are skipped to reach the letter that decides how the value is
  // written. If none remains, the value is read as an integer.
  const size_t first = type_codes.find_first_not_of("CSUVFMO");
  switch (first == nowhere ? '\0' : type_codes[first]) {
    case 'P':
    case 'p':
    case 'R': {
      // The value of a pointer or reference is a symbol with its length in front: "3foo" gives
      // "&foo".
      const optional_name symbol = take_counted_name(text);
      return symbol && !symbol->empty() ? std::optional(concat({"&", *symbol})) : std::nullopt;
    }
    case 'b': {
      const uint64_t value = decimal_value(text.take_digits());
      // Only 0 and 1 are valid for a bool.
      return value <= 1 ? std::optional<std::string>(value ? "true" : "false") : std::nullopt;
    }
    case 'c': {
      const std::string_view sign = text.accept('m') ? "-" : "";
      // The character is given by its code, so 65 is written as 'A' in quotes. Code 0 is refused.
      const uint64_t code = decimal_value(text.take_digits());
      if (code == 0)
        return std::nullopt;
      return concat({sign, "'", std::string(1, static_cast<char>(code)), "'"});
    }
    case 'r':
    case 'd':
    case 'f': return take_real(text);
    case 'T':
    case 'v': return std::nullopt;
    default: return take_integer(text);
  }
}

void wrap(mangled_type& type, mangled_form form) {
  // The old node moves into the new one, which then takes its place, so the caller's reference now
  // names the wrapper.
  mangled_type outer{.form = form};
  outer.operands.push_back(std::move(type));
  type = std::move(outer);
}

// Each method fills in the node that it is given, or reports and answers false.
class older_parser {
 public:
  bool check_conversion_operator(std::string_view function_name);
  bool parse_signature(text_cursor text, mangled_arguments& arguments);

 private:
  bool parse_arguments(text_cursor& text, std::vector<mangled_type>& types, bool& varargs);
  bool parse_argument(text_cursor& text, std::vector<mangled_type>& types);
  bool parse_type(text_cursor& text, mangled_type& type);
  bool parse_operand(text_cursor& text, mangled_type& type, mangled_form form);
  bool parse_member_pointer(text_cursor& text, mangled_type& type);
  bool parse_fundamental(text_cursor& text, mangled_type& type);
  bool parse_class(text_cursor& text, mangled_type& type);
  bool parse_qualified(text_cursor& text, mangled_type& type);
  bool parse_template(text_cursor& text, mangled_type& type);
  std::optional<std::string_view> take_remembered(text_cursor& text) const;
  // Counts and checks in one step, for repeated types as well as those spelled out.
  bool count_type() { return ++type_count_ <= max_types_in_name; }

  // These are views into the mangled name, which must outlive the parser.
  std::vector<std::string_view> remembered_;  // what back references count
  size_t type_count_ = 0;
  int depth_ = 0;
};

// The type in the name of a conversion operator is checked, and otherwise of no use.
bool older_parser::check_conversion_operator(std::string_view function_name) {
  text_cursor text(function_name);
  mangled_type unused;
  if (text.accept("type$") || text.accept("type.") || text.accept("__op"))
    return parse_type(text, unused);
  // A name without one of these prefixes is no conversion operator and passes unchecked.
  return true;
}

bool older_parser::parse_signature(text_cursor text, mangled_arguments& arguments) {
  const std::string_view start = text.rest();
  while (!text.at_end()) {
    const std::string_view class_start = text.rest();
    // Qualifiers before the class belong to the text that is remembered for it.
    text.take_any("SC");
    const char next = text.peek();
    if (next == '_')
      return stab_bad_demangle(start);
    if (next == 'Q' || next == 't' || is_digit(next)) {
      // The class is parsed only to find where it ends.
      mangled_type unused;
      if (!parse_class(text, unused))
        return false;
      // The class takes the first number for back references: in "3fooiT0" the second argument is
      // foo again, and "T1" would be int.
      remembered_.push_back(text.passed_since(class_start));
    } else {
      // The 'F' before the arguments of a function without a class is optional.
      text.accept('F');
    }
    // Each round starts afresh, so the caller gets the last argument list.
    arguments = {};
    if (!parse_arguments(text, arguments.types, arguments.varargs))
      return false;
  }
  return true;
}

std::optional<std::string_view> older_parser::take_remembered(text_cursor& text) const {
  const std::optional<uint64_t> index = take_short_count(text);
  // Only types that are already complete have a number, so a reference cannot lead to itself.
  if (!index || *index >= remembered_.size())
    return std::nullopt;
  return remembered_[*index];
}

bool older_parser::parse_arguments(text_cursor& text, std::vector<mangled_type>& types,
                                   bool& varargs) {
  const std::string_view start = text.rest();
  // The loop stops before '_', which is left for the caller: it ends the arguments of a nested
  // function type.
  while (!text.at_end() && text.peek() != '_' && text.peek() != 'e') {
    if (text.peek() != 'N' && text.peek() != 'T') {
      if (!parse_argument(text, types))
        return false;
      continue;
    }
    // 'N' has a repeat count before the index and 'T' stands for one copy. "N21" is two copies of
    // remembered type 1.
    const std::optional<uint64_t> count = text.take() == 'N' ? take_short_count(text) : 1;
    const auto repeated = count ? take_remembered(text) : std::nullopt;
    // The count is checked before the loop, so an oversized one is refused before any copy is
    // made.
    if (!repeated || *count > max_types_in_name)
      return stab_bad_demangle(start);
    for (uint64_t done = 0; done < *count; ++done) {
      // Each copy is parsed again from the remembered text, and is itself remembered, so it takes
      // a number of its own.
      text_cursor again(*repeated);
      if (!parse_argument(again, types))
        return false;
    }
  }
  varargs = text.accept('e');
  return true;
}

bool older_parser::parse_argument(text_cursor& text, std::vector<mangled_type>& types) {
  const std::string_view start = text.rest();
  if (!parse_type(text, types.emplace_back()))
    return false;
  // Remembering comes after parsing, so inner arguments are numbered first: in "PFi_v" the "i" is
  // 0 and the whole pointer is 1.
  remembered_.push_back(text.passed_since(start));
  return true;
}

bool older_parser::parse_operand(text_cursor& text, mangled_type& type, mangled_form form) {
  type.form = form;
  // The operand goes behind those already there, which puts the result type of a function last,
  // after its arguments.
  return parse_type(text, type.operands.emplace_back());
}

bool older_parser::parse_type(text_cursor& text, mangled_type& type) {
  const std::string_view start = text.rest();
  const depth_guard guard(depth_, max_nesting);
  // Each nested type passes here, so both limits also hold for types reached through back
  // references.
  if (guard.too_deep() || !count_type())
    return stab_bad_demangle(start);

  if (text.accept_any("Pp"))
    return parse_operand(text, type, mangled_form::pointer);
  if (text.accept('R'))
    return parse_operand(text, type, mangled_form::reference);
  if (text.accept('C'))
    return parse_operand(text, type, mangled_form::const_qualified);
  // A 'G' adds no node; the type behind it fills the same one.
  if (text.accept('G'))
    return parse_type(text, type);
  if (text.accept('A')) {
    // "A9_i" is an array of int with the upper bound 9.
    type.upper_bound = decimal_value(text.take_digits());
    return text.accept('_') ? parse_operand(text, type, mangled_form::array)
                            : stab_bad_demangle(start);
  }
  if (text.accept('T')) {
    const std::optional<std::string_view> repeated = take_remembered(text);
    // The repeated text gets its own cursor, while the main one already stands behind the
    // reference.
    text_cursor again(repeated.value_or(""));
    return repeated ? parse_type(again, type) : stab_bad_demangle(start);
  }
  if (text.accept('F')) {
    // "Fi_v" has the argument int, and the result void after the '_'.
    if (!parse_arguments(text, type.operands, type.varargs))
      return false;
    return text.accept('_') ? parse_operand(text, type, mangled_form::function)
                            : stab_bad_demangle(start);
  }
  // The letter is only looked at, because parse_member_pointer needs it to tell a method from a
  // data member.
  if (text.peek() == 'M' || text.peek() == 'O')
    return parse_member_pointer(text, type);
  return text.peek() == 'Q' ? parse_qualified(text, type) : parse_fundamental(text, type);
}

bool older_parser::parse_member_pointer(text_cursor& text, mangled_type& type) {
  const std::string_view start = text.rest();
  const bool is_method = text.take() == 'M';
  if (text.peek() != 'Q' && !is_digit(text.peek()))
    return stab_bad_demangle(start);
  // This reference must not be used once further operands are added, since the vector may then
  // move its elements.
  mangled_type& owner = type.operands.emplace_back();
  if (!parse_class(text, owner))
    return false;
  // A plain name here can only be a class, so it is marked as a tag. Templates have that form
  // already, and qualified names keep theirs.
  if (owner.form == mangled_form::class_name)
    owner.form = mangled_form::class_tag;

  if (is_method) {
    text.accept_any("CV");
    if (!text.accept('F'))
      return stab_bad_demangle(start);
    // "M3fooFi_v" leaves the operands foo, int and void, in that order; "O3foo_i" leaves foo and
    // int.
    if (!parse_arguments(text, type.operands, type.varargs))
      return false;
  }
  if (!text.accept('_'))
    return stab_bad_demangle(start);
  return parse_operand(text, type, is_method ? mangled_form::method : mangled_form::offset);
}

bool older_parser::parse_fundamental(text_cursor& text, mangled_type& type) {
  const std::string_view start = text.rest();
  // The qualifiers may come in any order. A 'C' is seen here only behind another one, as in "VCi",
  // because parse_type takes a leading 'C' itself.
  const std::string_view qualifiers = text.take_any("CUVS");
  if (text.peek() == 'G' && is_digit(text.peek(1)))
    text.take();

  if (text.peek() == 't' || is_digit(text.peek())) {
    if (!parse_class(text, type))
      return false;
  } else {
    // If both signs are given, 'U' wins.
    const char sign = contains(qualifiers, 'U') ? 'U' : contains(qualifiers, 'S') ? 'S' : '\0';
    type.fundamental = find_fundamental_type(text.take(), sign);
    if (!type.fundamental)
      return stab_bad_demangle(start);
  }
  // Const is wrapped first, so with both qualifiers the volatile node is the outer one.
  if (contains(qualifiers, 'C'))
    wrap(type, mangled_form::const_qualified);
  if (contains(qualifiers, 'V'))
    wrap(type, mangled_form::volatile_qualified);
  return true;
}

bool older_parser::parse_class(text_cursor& text, mangled_type& type) {
  if (text.peek() == 'Q')
    return parse_qualified(text, type);
  if (text.peek() == 't')
    return parse_template(text, type);
  const std::string_view start = text.rest();
  const optional_name name = take_counted_name(text);
  if (!name)
    return stab_bad_demangle(start);
  type.form = mangled_form::class_name;
  type.name = *name;
  return true;
}

bool older_parser::parse_qualified(text_cursor& text, mangled_type& type) {
  const std::string_view start = text.rest();
  text.take();
  const uint64_t count = take_qualifier_count(text);
  if (count == 0)
    return stab_bad_demangle(start);
  type.form = mangled_form::qualified_name;
  // "Q23foo3bar" gives the two operands foo and bar. Each part counts as a type, so a huge count
  // ends at the limit, and a part may not be qualified itself.
  while (type.operands.size() < count) {
    text.accept('_');
    if (!count_type() || text.peek() == 'Q')
      return stab_bad_demangle(start);
    if (!parse_class(text, type.operands.emplace_back()))
      return false;
  }
  return true;
}

bool older_parser::parse_template(text_cursor& text, mangled_type& type) {
  const std::string_view start = text.rest();
  text.take();
  const optional_name name = take_counted_name(text);
  // The count is read only behind a name that is not empty.
  const auto count = name && !name->empty() ? take_short_count(text) : std::nullopt;
  if (!count)
    return stab_bad_demangle(start);

  // The arguments are spelled into the name, so the node needs no operands: "t3vec1i5" becomes
  // "vec<5>".
  type.form = mangled_form::class_tag;
  type.name = concat({*name, "<"});
  for (uint64_t done = 0; done < *count; ++done) {
    const bool is_type = text.accept('Z');
    const std::string_view argument_start = text.rest();
    mangled_type argument;
    // A value has its type in front too, and the codes of that type tell take_template_value how
    // to read what follows.
    if (!parse_type(text, argument))
      return false;
    const std::optional<std::string> spelling =
        is_type ? template_spelling(argument)
                : take_template_value(text, text.passed_since(argument_start));
    if (!spelling)
      return stab_bad_demangle(start);
    type.name += concat({done == 0 ? "" : ",", *spelling});
  }
  // The space keeps two closing brackets from reading as a shift operator, as in "a<b<int> >".
  type.name += type.name.ends_with('>') ? " >" : ">";
  return true;
}

// In a longer run of underscores the separator is the last pair.
size_t find_separator(std::string_view physname) {
  // In "foo___3bar" the search stops at 3 and moves on to 4, so the name is "foo_".
  size_t separator = physname.find("__");
  while (separator != nowhere && physname.substr(separator).starts_with("___"))
    ++separator;
  return separator;
}

}  // namespace

bool starts_older_constructor(std::string_view physname) {
  text_cursor text(physname);
  // A constructor has no name before the "__", so a class must follow at once: a length, 'Q' or
  // 't'.
  return text.accept("__") && (is_digit(text.peek()) || text.peek() == 'Q' || text.peek() == 't');
}

std::optional<mangled_arguments> parse_older_arguments(std::string_view physname,
                                                       std::optional<size_t> separator) {
  size_t name_length = separator ? *separator : find_separator(physname);
  // Here the underscores belong to the name itself, so the search starts again behind them:
  // "__foo__Fi" is split at 5. A name of underscores alone finds no separator.
  if (name_length == 0 && !starts_older_constructor(physname))
    name_length = physname.find("__", physname.find_first_not_of('_'));
  // The missing separator is tested first, because adding 2 to it would wrap. At least one
  // character must follow the pair.
  if (name_length == nowhere || name_length + 2 >= physname.size()) {
    stab_bad_demangle(physname);
    return std::nullopt;
  }

  older_parser parser;
  mangled_arguments arguments;
  // The operator's type is checked by the same parser, so it counts toward the limit on types.
  if (!parser.check_conversion_operator(physname.substr(0, name_length)) ||
      !parser.parse_signature(text_cursor(physname.substr(name_length + 2)), arguments))
    return std::nullopt;
  return arguments;
}

}  // namespace marlkit::debuginfo
