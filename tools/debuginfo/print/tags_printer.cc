/*
 * Prints the model as lines of an extended tags file while debug_write walks it. Types are built
 * as text on the base class's stack, and the lines of members read the struct or class that lies
 * on top once the member's own type is popped. Most lines are printed at once, but a class waits
 * for its end, when its bases are known, and a function waits for its first block. The current
 * source file is shared state that goes into the lines, so it must be set before the symbols it
 * holds.
 */
#include <optional>
#include <utility>

#include "support/format.h"
#include "tools/debuginfo/print/printers.h"
#include "tools/debuginfo/print/type_printer.h"

namespace marlkit::debuginfo {
namespace {

constexpr std::string_view tags_header =
    "!_TAG_FILE_FORMAT\t2\t/extended format/\n"
    "!_TAG_FILE_SORTED\t0\t/0=unsorted, 1=sorted/\n"
    "!_TAG_PROGRAM_AUTHOR\tOdo Marrick, Teodor V. Kall and others\t//\n"
    "!_TAG_PROGRAM_NAME\tvellox\t/From ZEP marlkit/\n";

struct scoped_name {
  optional_name scope;
  std::string_view name;
};

// Splits a demangled name at its first "::". One among the parameters does not count.
scoped_name split_scope(std::string_view demangled) {
  int angle_brackets = 0;
  int parentheses = 0;
  for (size_t at = 0; at < demangled.size(); ++at) {
    const std::string_view rest = demangled.substr(at);
    // Parentheses can also occur among template arguments. In "a<(b::E)1>::d" the first "::" lies
    // inside a pair and is passed over, so the scope is "a<(b::E)1>" and the name "d".
    if (rest.starts_with("::") && parentheses == 0)
      return {demangled.substr(0, at), rest.substr(2)};
    // Outside angle brackets a parenthesis begins the parameters, where no scope can follow, so
    // "f(std::string)" has none. The anonymous namespace is the exception: "(anonymous
    // namespace)::f(int)" splits into that scope and "f(int)".
    if (rest.starts_with('(') && angle_brackets == 0 && !rest.starts_with("(anonymous namespace)"))
      break;
    // The comparisons count as 0 or 1, so an opening character raises the depth by one and a
    // closing one lowers it.
    angle_brackets += rest.starts_with('<') - rest.starts_with('>');
    parentheses += rest.starts_with('(') - rest.starts_with(')');
  }
  return {std::nullopt, demangled};
}

// The text of an open struct is just its name; its members are printed as they come.
class tags_printer final : public type_printer {
 public:
  tags_printer(FILE* output, const tag_lookups& lookups)
      : type_printer(output), lookups_(lookups) {}

  bool start_compilation_unit(std::string_view file) override { return start_source(file); }
  bool start_source(std::string_view file) override;
  bool enum_type(optional_name tag, const debug_enumerators* enumerators) override;
  bool start_struct_type(const aggregate_head& head) override;
  bool struct_field(const debug_field_record& field) override;
  bool end_struct_type() override { return true; }
  bool start_class_type(const aggregate_head& head, vtable_holder vtable) override;
  bool class_static_member(const debug_field_record& member) override;
  bool class_baseclass(const debug_baseclass_record& base) override;
  bool class_method_variant(const debug_method_variant_record& variant) override;
  bool class_static_method_variant(const debug_method_variant_record& variant) override;
  bool end_class_type() override;
  bool typdef(std::string_view name) override;
  bool tag(std::string_view name) override;
  bool int_constant(std::string_view name, uint64_t value) override;
  bool float_constant(std::string_view name, double value) override;
  bool typed_constant(std::string_view name, uint64_t value) override;
  bool variable(std::string_view name, debug_variable_kind kind, uint64_t value) override;
  bool start_function(std::string_view name, debug_linkage linkage) override;
  bool function_parameter(std::string_view name, debug_parameter_kind kind,
                          uint64_t value) override;
  bool start_block(uint64_t address) override;
  bool end_block(uint64_t) override { return true; }
  bool lineno(std::string_view, uint64_t, uint64_t) override { return true; }

 private:
  // A function's line waits for its first block, which tells the address.
  struct open_function {
    // These are owned strings, since the demangled name they are cut from is gone when
    // start_function() returns.
    std::string name;
    std::string scope;
    std::string type;
    bool is_global = false;
    bool lists_parameters = false;  // a demangled name has them already
    bool has_parameter = false;
  };

  template <typename... Args>
  bool write_tag(std::string_view name, std::string_view fields, const Args&... args) {
    // The model gives no line for these symbols, so 0 stands in its place. The fields must begin
    // with a tab, and they either end the line or leave that to the caller, which may then add
    // more.
    print_to(output_, "%s\t%s\t0;\"", name, file_);
    print_to(output_, fields, args...);
    return true;
  }

  std::optional<std::string> demangle(std::string_view name) const {
    return lookups_.demangle ? lookups_.demangle(name) : std::nullopt;
  }

  // Only a reference, so the lookups must outlive the printer.
  const tag_lookups& lookups_;
  std::string_view file_;
  std::optional<open_function> function_;
};

bool tags_printer::start_source(std::string_view file) {
  file_ = file;
  return true;
}

bool tags_printer::enum_type(optional_name tag, const debug_enumerators* enumerators) {
  // The base class pushes the enum's text, which the line for the tag then reads from the top of
  // the stack. It stays there for whatever uses the type.
  type_printer::enum_type(tag, enumerators);
  if (tag)
    write_tag(*tag, "\tkind:e\ttype:%s\n", top().text);
  // Without a list of enumerators there is nothing more to print. With one, the enumerators of an
  // enum without a tag are listed under "unknown".
  if (!enumerators)
    return true;
  for (const debug_enumerator& enumerator : *enumerators) {
    write_tag(enumerator.name, "\tkind:g\tenum:%s\tvalue:%ld\n", tag.value_or("unknown"),
              enumerator.value);
  }
  return true;
}

bool tags_printer::start_struct_type(const aggregate_head& head) {
  push_type(tag_or_id(head.tag, head.id));
  // The keyword is kept because the fields need it later: it names the field that holds their
  // struct. Its first letter is the kind of this line.
  top().flavor = struct_keyword(head.form);
  return write_tag(top().text, "\tkind:%c\n", top().flavor.front());
}

bool tags_printer::struct_field(const debug_field_record& field) {
  // The type is popped even if the field has no name and so gets no line. Left on the stack, it
  // would be taken for the struct by the next member.
  const std::string type = pop_type();
  return field.name.empty() ||
         write_tag(field.name, "\tkind:m\ttype:%s\t%s:%s\taccess:%s\n", type, top().flavor,
                   top().text, visibility_name(field.visibility));
}

bool tags_printer::start_class_type(const aggregate_head& head, vtable_holder vtable) {
  // Nothing is printed yet, because the bases are still to come. The line is written by
  // end_class_type().
  push_type(tag_or_id(head.tag, head.id) + pop_vtable_note(vtable));
  top().flavor = class_keyword(head.form);
  return true;
}

bool tags_printer::class_static_member(const debug_field_record& member) {
  // While the member's type is on top, the class is one entry below, hence top(1). After the pop
  // the class itself is on top, as the next line expects.
  const std::string type = "static " + pop_declaration(concat({top(1).text, "::", member.name}));
  return write_tag(member.name, "\tkind:x\ttype:%s\tclass:%s\taccess:%s\n", type, top().text,
                   visibility_name(member.visibility));
}

bool tags_printer::class_baseclass(const debug_baseclass_record& base) {
  const std::string text = pop_baseclass(base);
  std::string& parents = top().parents;
  // The bases are joined with commas in the order of their arrival, for the "inherits" field of
  // the class's line.
  parents.append(parents.empty() ? "" : ", ").append(text);
  return true;
}

bool tags_printer::class_method_variant(const debug_method_variant_record& variant) {
  const std::string type = pop_method(variant);
  if (variant.context)
    pop_type();
  return write_tag(top().method, "\tkind:p\ttype:%s\tclass:%s\n", type, top().text);
}

bool tags_printer::class_static_method_variant(const debug_method_variant_record& variant) {
  const std::string type = pop_method(variant);
  return write_tag(top().method, "\tkind:p\ttype:%s\tclass:%s\taccess:%s\n", type, top().text,
                   visibility_name(variant.visibility));
}

bool tags_printer::end_class_type() {
  const type_entry& type = top();
  // The line is left open, so that the bases can be added before it ends.
  write_tag(type.text, "\tkind:c\ttype:%s", type.flavor);
  if (!type.parents.empty())
    print_to(output_, "\tinherits:%s", type.parents);
  put_to(output_, "\n");
  return true;
}

bool tags_printer::typdef(std::string_view name) {
  return write_tag(name, "\tkind:t\ttype:%s\n", pop_type());
}

bool tags_printer::tag(std::string_view) {
  // Structs, classes and enums got their lines when they were defined, so here the type only has
  // to leave the stack.
  pop_type();
  return true;
}

bool tags_printer::int_constant(std::string_view name, uint64_t value) {
  return write_tag(name, "\tkind:v\ttype:const int\tvalue:%ld\n", static_cast<int64_t>(value));
}

bool tags_printer::float_constant(std::string_view name, double value) {
  return write_tag(name, "\tkind:v\ttype:const double\tvalue:%g\n", value);
}

bool tags_printer::typed_constant(std::string_view name, uint64_t value) {
  return write_tag(name, "\tkind:v\ttype:const %s\tvalue:%ld\n", pop_type(),
                   static_cast<int64_t>(value));
}

bool tags_printer::variable(std::string_view name, debug_variable_kind kind, uint64_t) {
  // Kept in a variable of its own because the scoped name consists of views into it. If there is
  // no demangled name, the plain one is used without a scope.
  const std::optional<std::string> demangled = demangle(name);
  const scoped_name scoped = demangled ? split_scope(*demangled) : scoped_name{std::nullopt, name};
  write_tag(scoped.name, "\tkind:v\ttype:%s", pop_type());
  if (is_static(kind))
    put_to(output_, "\tfile:");
  else if (kind == DEBUG_VAR_REGISTER)
    put_to(output_, "\tregister:");
  if (scoped.scope)
    print_to(output_, "\tclass:%s", *scoped.scope);
  put_to(output_, "\n");
  return true;
}

bool tags_printer::start_function(std::string_view name, debug_linkage linkage) {
  function_ = open_function{.is_global = linkage == DEBUG_LINK_GLOBAL};
  if (const std::optional<std::string> demangled = demangle(name)) {
    const scoped_name scoped = split_scope(*demangled);
    // The parameters are cut off: "foo::bar(int)" gives the scope "foo" and the name "bar".
    // Without a parenthesis, find() yields npos and the whole name remains.
    function_->name = scoped.name.substr(0, scoped.name.find('('));
    function_->scope = scoped.scope.value_or("");
    function_->type = pop_declaration(*demangled);
  } else {
    function_->name = name;
    // The parenthesis opens a list that function_parameter() fills and start_block() closes.
    function_->type = pop_declaration(name) + "(";
    function_->lists_parameters = true;
  }
  return true;
}

bool tags_printer::function_parameter(std::string_view name, debug_parameter_kind kind, uint64_t) {
  // The parameter is popped even if a demangled name already shows it, as its type must not stay
  // on the stack.
  const std::string parameter = pop_parameter(name, kind);
  if (function_->lists_parameters)
    function_->type.append(function_->has_parameter ? ", " : "").append(parameter);
  function_->has_parameter = true;
  return true;
}

bool tags_printer::start_block(uint64_t address) {
  // Inner blocks find no waiting function and print nothing.
  if (!function_)
    return true;
  // Taking the function out of the member is what makes only its first block print the line.
  const open_function function = *std::exchange(function_, std::nullopt);
  const std::optional<unsigned> line = lookups_.line_at ? lookups_.line_at(address) : std::nullopt;
  print_to(output_, "%s\t%s\t%s;\"\tkind:%c\ttype:%s", function.name, file_,
           line ? std::to_string(*line) : "??", function.scope.empty() ? 'f' : 'm', function.type);
  if (function.lists_parameters)
    put_to(output_, ")");
  if (!function.is_global)
    put_to(output_, "\tfile:");
  if (!function.scope.empty())
    print_to(output_, "\tclass:%s", function.scope);
  put_to(output_, "\n");
  return true;
}

}  // namespace

bool print_tags(FILE* output, debug_context& context, const tag_lookups& lookups) {
  // The header goes out before the walk begins, so it is there even if the model is empty or the
  // walk fails.
  put_to(output, tags_header);
  tags_printer printer(output, lookups);
  return debug_write(context, printer);
}

}  // namespace marlkit::debuginfo
