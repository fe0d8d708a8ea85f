#include "linker/script/expression_printer.h"

#include <cstdio>

#include "objfile/core/section.h"

namespace marlkit::vk {

namespace {

const char* spelling(unary_op op) {
  switch (op) {
    case unary_op::negate: return "-";
    case unary_op::logical_not: return "!";
    case unary_op::complement: return "~";
    case unary_op::absolute: return "ABSOLUTE";
    case unary_op::align: return "ALIGN";
    case unary_op::next: return "NEXT";
    case unary_op::data_segment_end: return "DATA_SEGMENT_END";
  }
  return "";
}

const char* spelling(binary_op op) {
  switch (op) {
    case binary_op::add: return "+";
    case binary_op::subtract: return "-";
    case binary_op::multiply: return "*";
    case binary_op::divide: return "/";
    case binary_op::remainder: return "%";
    case binary_op::bit_and: return "&";
    case binary_op::bit_or: return "|";
    case binary_op::bit_xor: return "^";
    case binary_op::shift_left: return "<<";
    case binary_op::shift_right: return ">>";
    case binary_op::less: return "<";
    case binary_op::less_equal: return "<=";
    case binary_op::greater: return ">";
    case binary_op::greater_equal: return ">=";
    case binary_op::equal: return "==";
    case binary_op::not_equal: return "!=";
    case binary_op::logical_and: return "&&";
    case binary_op::logical_or: return "||";
    case binary_op::align: return "ALIGN";
    case binary_op::max: return "MAX";
    case binary_op::min: return "MIN";
    case binary_op::data_segment_align: return "DATA_SEGMENT_ALIGN";
    case binary_op::data_segment_relro_end: return "DATA_SEGMENT_RELRO_END";
    case binary_op::segment_start: return "SEGMENT_START";
  }
  return "";
}

const char* spelling(name_op op) {
  switch (op) {
    case name_op::symbol: return "NAME";
    case name_op::defined: return "DEFINED";
    case name_op::sizeof_headers: return "SIZEOF_HEADERS";
    case name_op::addr: return "ADDR";
    case name_op::loadaddr: return "LOADADDR";
    case name_op::size_of: return "SIZEOF";
    case name_op::align_of: return "ALIGNOF";
    case name_op::origin: return "ORIGIN";
    case name_op::length: return "LENGTH";
    case name_op::constant: return "CONSTANT";
  }
  return "";
}

class tree_printer {
 public:
  explicit tree_printer(diagnostics& messages)
      : messages_(messages), stream_(messages.map_file ? messages.map_file : stderr) {}

  void print(const exp_node* tree) {
    if (tree)
      std::visit(*this, tree->content);
    else
      write("NULL TREE\n");
  }

  void operator()(const exp_number& number) { write("0x%v", number.value); }

  void operator()(const exp_relative& place) {
    if (place.section->owner)
      write("%B:", place.section->owner);
    write("%s+0x%v", place.section->name, place.offset);
  }

  void operator()(const exp_name& name) {
    write("%s", name.op == name_op::symbol ? name.name : spelling(name.op));
    if (name.op != name_op::symbol && name.op != name_op::sizeof_headers)
      write(" (%s)", name.name);
  }

  void operator()(const exp_unary& unary) {
    write("%s (", spelling(unary.op));
    print(unary.operand);
    write(")");
  }

  void operator()(const exp_binary& binary) {
    write("(");
    print(binary.left);
    write(" %s ", spelling(binary.op));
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
