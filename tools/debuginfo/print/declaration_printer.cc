/*
 * Prints the model as C-like declarations while debug_write walks it. Types are built as text on
 * the base class's stack: a struct or class is pushed as an open text, its members are popped and
 * added to it, and the finished text is popped by the typedef, tag or variable that uses it. Text
 * reaches the output only through such declarations and through files, constants, functions,
 * blocks and lines. The indentation is shared by open aggregates and open blocks, so each start
 * needs its matching end.
 */
#include "support/ascii.h"
#include "support/format.h"
#include "tools/debuginfo/print/printers.h"
#include "tools/debuginfo/print/type_printer.h"

namespace marlkit::debuginfo {
namespace {

constexpr size_t indent_step = 2;

// The text of an open struct always ends in the indentation of its next member.
class declaration_printer final : public type_printer {
 public:
  using type_printer::type_printer;

  bool start_compilation_unit(std::string_view file) override { return write("%s:\n", file); }
  bool start_source(std::string_view file) override { return write(" %s:\n", file); }
  bool start_struct_type(const aggregate_head& head) override;
  bool struct_field(const debug_field_record& field) override;
  bool end_struct_type() override;
  bool start_class_type(const aggregate_head& head, vtable_holder vtable) override;
  bool class_static_member(const debug_field_record& member) override;
  bool class_baseclass(const debug_baseclass_record& base) override;
  bool class_method_variant(const debug_method_variant_record& variant) override;
  bool class_static_method_variant(const debug_method_variant_record& variant) override;
  bool end_class_type() override { return end_struct_type(); }
  bool tag_type(optional_name name, uint32_t id, debug_type_kind kind) override;
  bool typdef(std::string_view name) override;
  bool tag(std::string_view) override { return write("%s;\n", pop_type()); }
  bool int_constant(std::string_view name, uint64_t value) override;
  bool float_constant(std::string_view name, double value) override;
  bool typed_constant(std::string_view name, uint64_t value) override;
  bool variable(std::string_view name, debug_variable_kind kind, uint64_t value) override;
  bool start_function(std::string_view name, debug_linkage linkage) override;
  bool function_parameter(std::string_view name, debug_parameter_kind kind,
                          uint64_t value) override;
  bool start_block(uint64_t address) override;
  bool end_block(uint64_t address) override;
  bool lineno(std::string_view file, uint64_t line, uint64_t address) override;

 private:
  // Tells what the line of a function's header still needs: before_parameters means that no comma
  // is due, among_parameters that one is, and closed that there is no open parenthesis to end.
  enum class header_state { closed, before_parameters, among_parameters };

  // Starts a line at the current indentation.
  template <typename... Args>
  bool write(std::string_view pattern, const Args&... args) {
    // Assigning, rather than appending, clears the line before. The buffer is a member so that its
    // memory can be reused.
    line_.assign(indent_, ' ');
    format_to(line_, pattern, args...);
    put_to(output_, line_);
    return true;
  }

  void open_aggregate(std::string_view keyword, const aggregate_head& head,
                      std::string_view vtable_note);
  bool add_member(debug_visibility visibility, std::string_view text);

  // Counted in columns. It applies to the lines that write() starts as well as to the text of
  // aggregates.
  size_t indent_ = 0;
  header_state header_ = header_state::closed;
  std::string line_;
};

// Pushes the opening line of a struct or class, with its size and id in a comment. A size of 0 is
// left out, and the id is noted only beside a tag. The indentation is raised first, so that the
// text already ends where the first member will stand.
void declaration_printer::open_aggregate(std::string_view keyword, const aggregate_head& head,
                                         std::string_view vtable_note) {
  std::string notes;
  if (head.size != 0)
    format_to(notes, " size %u", head.size);
  notes += vtable_note;
  if (head.tag)
    format_to(notes, " id %u", head.id);

  indent_ += indent_step;
  push_type(concat({keyword, " ", tag_or_id(head.tag, head.id), " {"}));
  if (!notes.empty())
    format_to(top().text, " /*%s */", notes);
  top().text.append("\n").append(indent_, ' ');
}

// A visibility label stands one column left of the members.
bool declaration_printer::add_member(debug_visibility visibility, std::string_view text) {
  type_entry& aggregate = top();
  // A label appears only where the visibility changes, so a run of members with the same
  // visibility shares one.
  if (aggregate.visibility != visibility) {
    aggregate.visibility = visibility;
    // Removing one space of the indentation moves the label left. With an indentation of 2, the
    // text then goes on with one space, the label and a new line of two spaces.
    aggregate.text.pop_back();
    aggregate.text.append(visibility_name(visibility)).append(":\n").append(indent_, ' ');
  }
  aggregate.text.append(text).append("\n").append(indent_, ' ');
  return true;
}

bool declaration_printer::start_struct_type(const aggregate_head& head) {
  open_aggregate(struct_keyword(head.form), head, "");
  // Public is what a reader assumes in a struct, so public members at its start get no label. For
  // the same reason a class starts out private.
  top().visibility = DEBUG_VISIBILITY_PUBLIC;
  return true;
}

bool declaration_printer::start_class_type(const aggregate_head& head, vtable_holder vtable) {
  // The note is made before open_aggregate() pushes the class, so whatever it pops still lies on
  // top of the stack.
  open_aggregate(class_keyword(head.form), head, pop_vtable_note(vtable));
  top().visibility = DEBUG_VISIBILITY_PRIVATE;
  return true;
}

bool declaration_printer::struct_field(const debug_field_record& field) {
  // The field's type must be popped first: only then is the aggregate on top, where add_member()
  // expects it.
  std::string text = pop_declaration(field.name) + "; /* ";
  if (field.bitsize != 0)
    format_to(text, "bitsize %lu, ", field.bitsize);
  format_to(text, "bitpos %lu */", field.bitpos);
  return add_member(field.visibility, text);
}

bool declaration_printer::end_struct_type() {
  indent_ -= indent_step;
  std::string& text = top().text;
  // The text ends in the indentation of a next member that will not come. Its last two spaces give
  // way to the brace: after four spaces of indentation, the brace stands behind two.
  text.replace(text.size() - indent_step, indent_step, "}");
  return true;
}

bool declaration_printer::class_static_member(const debug_field_record& member) {
  return add_member(member.visibility,
                    format("static %s; /* %s */", pop_declaration(member.name), *member.physname));
}

bool declaration_printer::class_baseclass(const debug_baseclass_record& base) {
  std::string text = pop_baseclass(base);
  if (base.bitpos != 0)
    format_to(text, " /* bitpos %lu */", base.bitpos);
  std::string& aggregate = top().text;
  // The base goes into the opening line, before the space in front of the brace. A colon already
  // there means an earlier base, so "class a : public b {" gets ", " and the next base, whereas
  // "class a {" gets " : ".
  const size_t brace = aggregate.find('{');
  const bool has_base = contains(std::string_view(aggregate).substr(0, brace), ':');
  aggregate.insert(brace - 1, (has_base ? ", " : " : ") + text);
  return true;
}

// The method's type is popped before the context's type, which lies below it. The comment is left
// open by the first format and closed only when the member is added, so context and offset can go
// between.
bool declaration_printer::class_method_variant(const debug_method_variant_record& variant) {
  std::string text = format("%s /* %s ", pop_method(variant), variant.physname);
  if (variant.context)
    format_to(text, "context %s ", pop_type());
  // With a context, the offset is printed even if it is 0, since 0 is then a real value. Without
  // one, 0 is left out.
  if (variant.context || variant.voffset != 0)
    format_to(text, "voffset %lu", variant.voffset);
  return add_member(variant.visibility, text + " */;");
}

bool declaration_printer::class_static_method_variant(const debug_method_variant_record& variant) {
  return add_member(variant.visibility,
                    format("%s /* %s */;", pop_method(variant), variant.physname));
}

bool declaration_printer::tag_type(optional_name name, uint32_t id, debug_type_kind kind) {
  if (!type_printer::tag_type(name, id, kind))
    return false;
  // The id helps to match a named reference with the definition, whose comment shows the same
  // number. References without a name, and those to enums, get none.
  if (name && kind != DEBUG_KIND_ENUM)
    format_to(top().text, " /* id %u */", id);
  return true;
}

bool declaration_printer::typdef(std::string_view name) {
  return write("typedef %s;\n", pop_declaration(name));
}

bool declaration_printer::int_constant(std::string_view name, uint64_t value) {
  // The value comes as unsigned bits and is printed as signed, so 0xffffffffffffffff appears as
  // -1.
  return write("const int %s = %ld;\n", name, static_cast<int64_t>(value));
}

bool declaration_printer::float_constant(std::string_view name, double value) {
  return write("const double %s = %g;\n", name, value);
}

bool declaration_printer::typed_constant(std::string_view name, uint64_t value) {
  return write("const %s %s = %ld;\n", pop_type(), name, static_cast<int64_t>(value));
}

bool declaration_printer::variable(std::string_view name, debug_variable_kind kind,
                                   uint64_t value) {
  std::string_view storage;
  if (is_static(kind))
    storage = "static ";
  else if (kind == DEBUG_VAR_REGISTER)
    storage = "register ";
  return write("%s%s /* 0x%lx */;\n", storage, pop_declaration(name), value);
}

bool declaration_printer::start_function(std::string_view name, debug_linkage linkage) {
  header_ = header_state::before_parameters;
  // The line stays open after the parenthesis. The parameters continue it, and the first block
  // ends it.
  return write("%s%s (", linkage == DEBUG_LINK_GLOBAL ? "" : "static ", pop_declaration(name));
}

bool declaration_printer::function_parameter(std::string_view name, debug_parameter_kind kind,
                                             uint64_t value) {
  // Goes straight to the output and not through write(), which would put indentation into the
  // middle of the header.
  print_to(output_, "%s%s /* 0x%lx */", header_ == header_state::among_parameters ? ", " : "",
           pop_parameter(name, kind), value);
  header_ = header_state::among_parameters;
  return true;
}

bool declaration_printer::start_block(uint64_t address) {
  // Only the first block after start_function() finds an open header to end. The state is then
  // closed, so inner blocks print just their brace.
  if (header_ != header_state::closed)
    put_to(output_, ")\n");
  header_ = header_state::closed;
  write("{ /* 0x%lx */\n", address);
  indent_ += indent_step;
  return true;
}

bool declaration_printer::end_block(uint64_t address) {
  // The indentation is lowered first, so the closing brace lines up with the opening one.
  indent_ -= indent_step;
  return write("} /* 0x%lx */\n", address);
}

bool declaration_printer::lineno(std::string_view file, uint64_t line, uint64_t address) {
  return write("/* file %s line %lu addr 0x%lx */\n", file, line, address);
}

}  // namespace

bool print_declarations(FILE* output, debug_context& context) {
  declaration_printer printer(output);
  return debug_write(context, printer);
}

}  // namespace marlkit::debuginfo
