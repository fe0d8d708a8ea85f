/*
 * Writes an expression tree as text by visiting it recursively. print() dispatches on the kind of
 * content a node holds, and the handler for that kind writes its own punctuation and calls print()
 * again for its operands. Operators go through token_of() to the lexicon, so they are spelled from
 * the tables that the scanner reads them with. The text goes out piece by piece to a stream that
 * is picked once per printer.
 */
#include "linker/script/expression_printer.h"

#include <cstdio>

#include "linker/script/lexicon.h"
#include "objfile/core/section.h"

namespace marlkit::vk {

namespace {

// The token that each operator is read from, whose spelling the map shows.
token_kind token_of(unary_op op) {
  // There is no default case, so compilers that warn about unhandled enumerators can point here
  // when an operator is added.
  switch (op) {
    case unary_op::negate: return token_kind::minus;
    case unary_op::logical_not: return token_kind::bang;
    case unary_op::complement: return token_kind::tilde;
    case unary_op::absolute: return token_kind::ABSOLUTE;
    case unary_op::align: return token_kind::ALIGN;
    case unary_op::next: return token_kind::NEXT;
    case unary_op::data_segment_end: return token_kind::DATA_SEGMENT_END;
  }
  return token_kind::end_of_input;
}

token_kind token_of(binary_op op) {
  switch (op) {
    case binary_op::add: return token_kind::plus;
    case binary_op::subtract: return token_kind::minus;
    case binary_op::multiply: return token_kind::star;
    case binary_op::divide: return token_kind::slash;
    case binary_op::remainder: return token_kind::percent;
    case binary_op::bit_and: return token_kind::ampersand;
    case binary_op::bit_or: return token_kind::bar;
    case binary_op::bit_xor: return token_kind::caret;
    case binary_op::shift_left: return token_kind::shift_left;
    case binary_op::shift_right: return token_kind::shift_right;
    case binary_op::less: return token_kind::less;
    case binary_op::less_equal: return token_kind::less_equal;
    case binary_op::greater: return token_kind::greater;
    case binary_op::greater_equal: return token_kind::greater_equal;
    case binary_op::equal: return token_kind::equal;
    case binary_op::not_equal: return token_kind::not_equal;
    case binary_op::logical_and: return token_kind::logical_and;
    case binary_op::logical_or: return token_kind::logical_or;
    case binary_op::align: return token_kind::ALIGN;
    case binary_op::max: return token_kind::MAX_K;
    case binary_op::min: return token_kind::MIN_K;
    case binary_op::data_segment_align: return token_kind::DATA_SEGMENT_ALIGN;
    case binary_op::data_segment_relro_end: return token_kind::DATA_SEGMENT_RELRO_END;
    case binary_op::segment_start: return token_kind::SEGMENT_START;
  }
  return token_kind::end_of_input;
}

// A plain symbol is shown by its own name.
token_kind token_of(name_op op) {
  switch (op) {
    case name_op::symbol: return token_kind::name;
    case name_op::defined: return token_kind::DEFINED;
    case name_op::sizeof_headers: return token_kind::SIZEOF_HEADERS;
    case name_op::addr: return token_kind::ADDR;
    case name_op::loadaddr: return token_kind::LOADADDR;
    case name_op::size_of: return token_kind::SIZEOF;
    case name_op::align_of: return token_kind::ALIGNOF;
    case name_op::origin: return token_kind::ORIGIN;
    case name_op::length: return token_kind::LENGTH;
    case name_op::constant: return token_kind::CONSTANT;
  }
  return token_kind::end_of_input;
}

class tree_printer {
 public:
  explicit tree_printer(diagnostics& messages)
      : messages_(messages), stream_(messages.map_file ? messages.map_file : stderr) {}

  // The printer is its own visitor: std::visit calls the operator() overload for the alternative
  // in `content`. A null tree is written as a marker, so callers need not check, and that marker
  // is the one output that ends its line.
  void print(const exp_node* tree) {
    if (tree)
      std::visit(*this, tree->content);
    else
      write("NULL TREE\n");
  }

  void operator()(const exp_number& number) { write("0x%v", number.value); }

  void operator()(const exp_relative& place) {
    // A section without an owner has no file to show, so the file part is left out.
    if (place.section->owner)
      write("%B:", place.section->owner);
    write("%s+0x%v", place.section->name, place.offset);
  }

  void operator()(const exp_name& name) {
    write("%s", name.op == name_op::symbol ? name.name : spelling_of(token_of(name.op)));
    // The name follows in parentheses, as in `SIZEOF (.text)`. A plain symbol has been written
    // already, and SIZEOF_HEADERS is parsed without a name.
    if (name.op != name_op::symbol && name.op != name_op::sizeof_headers)
      write(" (%s)", name.name);
  }

  void operator()(const exp_unary& unary) {
    write("%s (", spelling_of(token_of(unary.op)));
    print(unary.operand);
    write(")");
  }

  // The parentheses are written whatever the operators are, so grouping is explicit: `a + b * c`
  // comes out as `(a + (b * c))`. Functions of two operands take the infix form too, so `MAX(a,
  // b)` is shown as `(a MAX b)`. Operands appear in the order the node holds them, which for
  // SEGMENT_START and DATA_SEGMENT_RELRO_END is the reverse of the script's.
  void operator()(const exp_binary& binary) {
    write("(");
    print(binary.left);
    write(" %s ", spelling_of(token_of(binary.op)));
    print(binary.right);
    write(")");
  }

  void operator()(const exp_trinary& trinary) {
    print(trinary.condition);
    write("?");
    print(trinary.if_true);
    write(":");
    print(trinary.if_false);
  }

  void operator()(const exp_assignment& assignment) {
    const bool plain = assignment.form == assignment_form::plain;
    // Every form other than plain is shown as PROVIDE, with a comma where the script has `=`. The
    // parenthesis opened here is closed below under the same condition.
    write(plain ? "%s = " : "PROVIDE (%s, ", assignment.destination);
    print(assignment.source);
    if (!plain)
      write(")");
  }

  void operator()(const exp_assertion& assertion) {
    write("ASSERT (");
    print(assertion.condition);
    write(", %s)", assertion.message);
  }

 private:
  // Formats go to lfinfo(), which has directives that printf lacks, such as %v and %B.
  void write(const char* format, const auto&... args) {
    messages_.lfinfo(stream_, format, args...);
  }

  diagnostics& messages_;
  FILE* stream_;
};

}  // namespace

void exp_print_tree(const exp_node* tree, diagnostics& messages) {
  tree_printer(messages).print(tree);
}

}  // namespace marlkit::vk
