/*
 * Writes symbols, expressions and fixups as nested text. A dumper recurses between symbol(), which
 * shows a symbol's value, and value(), which shows the symbols an expression names; each step down
 * adds indentation and a pair of angle brackets. level_ sets the indentation and also stops the
 * recursion, so that equates that form a loop still end. Each printing function starts with a new
 * dumper at level 0 and finishes with a newline.
 */
#include "assembler/layout/debug_dump.h"

#include <algorithm>
#include <utility>

#include "support/format.h"

namespace marlkit::qs {
namespace {

// Only symbol() tests this, so the depth can pass it by one: print_expr() reaches symbols at
// levels 1, 3, 5 and 7, and the last still prints its value at 8 and that value's symbols, without
// theirs, at 9.
constexpr int max_indent_level = 8;
constexpr int indent_width = 4;

// EXPR_REGISTER and EXPR_UMINUS have no row, as value() handles them before it looks here.
constexpr std::pair<expr_op, std::string_view> operator_words[] = {
    {EXPR_ILLEGAL, "illegal"},
    {EXPR_ABSENT, "absent"},
    {EXPR_SYMBOL, "symbol"},
    {EXPR_BIG, "big"},
    {EXPR_BIT_NOT, "bit_not"},
    {EXPR_MULTIPLY, "multiply"},
    {EXPR_DIVIDE, "divide"},
    {EXPR_MODULUS, "modulus"},
    {EXPR_LSHIFT, "lshift"},
    {EXPR_RSHIFT, "rshift"},
    {EXPR_BIT_IOR, "bit_ior"},
    {EXPR_BIT_XOR, "bit_xor"},
    {EXPR_BIT_AND, "bit_and"},
    {EXPR_ADD, "add"},
    {EXPR_SUBTRACT, "subtract"},
    {EXPR_EQ, "eq"},
    {EXPR_NE, "ne"},
    {EXPR_LT, "lt"},
    {EXPR_LE, "le"},
    {EXPR_GE, "ge"},
    {EXPR_GT, "gt"},
    {EXPR_LOGICAL_AND, "logical_and"},
    {EXPR_LOGICAL_OR, "logical_or"}};

uintptr_t address_of(const void* record) {
  return reinterpret_cast<uintptr_t>(record);
}

class dumper {
 public:
  dumper(FILE* stream, const symbol_table& symbols) : stream_(stream), symbols_(symbols) {}

  void symbol(const asm_symbol& shown) {
    print_to(stream_, "sym %lx %s", address_of(&shown), shown.name);
    if (shown.fragment != &symbols_.zero_address_frag)
      print_to(stream_, " frag %lx", address_of(shown.fragment));
    flags(shown);
    print_to(stream_, " %s", shown.section->name);

    // A settled constant fits on the line. Otherwise the expression goes one level down, unless
    // the symbol is neither defined nor equated and so has none to show.
    if (shown.resolved && shown.is_constant()) {
      print_to(stream_, " %lx", static_cast<uint64_t>(shown.value.add_number));
    } else if (level_ < max_indent_level && (shown.is_defined() || shown.is_equated())) {
      open_level("");
      value(shown.value);
      close_level();
    }
  }

  void value(const expression& shown) {
    print_to(stream_, "expr %lx ", address_of(&shown));
    if (shown.is_constant())
      return print_to(stream_, "constant %lx", static_cast<uint64_t>(shown.add_number));
    if (shown.op == EXPR_REGISTER)
      return print_to(stream_, "register #%d", shown.add_number);

    // The bracket opens on the same line, so open_level() is not used and the level is raised by
    // hand to match close_level(). add_symbol must be set.
    if (shown.op == EXPR_UMINUS) {
      put_to(stream_, "uminus -<");
      ++level_;
      symbol(*shown.add_symbol);
      close_level();
    } else {
      operator_word(shown.op);
      operand("", shown.add_symbol);
      operand("", shown.op_symbol);
    }
    // The addend is shown as unsigned hexadecimal, so -4 appears as fffffffffffffffc; zero is left
    // out.
    if (shown.add_symbol && shown.add_number != 0)
      print_to(stream_, "\n%*s%lx", level_ * indent_width, "",
               static_cast<uint64_t>(shown.add_number));
  }

  // Null prints nothing, so callers pass both symbols untested.
  void operand(std::string_view sign, const asm_symbol* shown) {
    if (!shown)
      return;
    open_level(sign);
    symbol(*shown);
    close_level();
  }

 private:
  void flags(const asm_symbol& shown) {
    const std::pair<bool, std::string_view> words[] = {{shown.written, " written"},
                                                       {shown.resolved, " resolved"},
                                                       {shown.resolving, " resolving"},
                                                       {shown.used_in_reloc, " used-in-reloc"},
                                                       {shown.used, " used"},
                                                       {symbols_.is_local(shown), " local"},
                                                       {shown.is_external(), " extern"},
                                                       {shown.is_weak(), " weak"},
                                                       {shown.is_debug(), " debug"},
                                                       {shown.is_defined(), " defined"},
                                                       {shown.weakrefr, " weakrefr"},
                                                       {shown.weakrefd, " weakrefd"}};
    for (const auto& [applies, word] : words) {
      if (applies)
        put_to(stream_, word);
    }
  }

  void operator_word(expr_op op) {
    const auto* row =
        std::ranges::find_if(operator_words, [&](auto& word) { return word.first == op; });
    // A value outside the table is printed as a number, so an expression with a bad operator can
    // still be dumped.
    if (row != std::end(operator_words))
      put_to(stream_, row->second);
    else
      print_to(stream_, "{unknown opcode %d}", op);
  }

  void open_level(std::string_view sign) {
    ++level_;
    print_to(stream_, "\n%*s%s<", level_ * indent_width, "", sign);
  }

  void close_level() {
    put_to(stream_, ">");
    --level_;
  }

  FILE* stream_;
  const symbol_table& symbols_;
  int level_ = 0;
};

}  // namespace

void print_symbol_value(FILE* stream, const symbol_table& symbols, const asm_symbol& symbol) {
  dumper(stream, symbols).symbol(symbol);
  put_to(stream, "\n");
}

void print_expr(FILE* stream, const symbol_table& symbols, const expression& value) {
  dumper(stream, symbols).value(value);
  put_to(stream, "\n");
}

void print_fixup(FILE* stream, const symbol_table& symbols, const source_tracker& tracker,
                 const fixup& fix) {
  print_to(stream, "fix %lx %s:%d", address_of(&fix), tracker.file_name(fix.place.file),
           fix.place.line);
  put_to(stream, fix.pcrel ? " pcrel" : "");
  put_to(stream, fix.done ? " done" : "");
  print_to(stream, "\n    size=%d frag=%lx where=%ld offset=%lx", fix.size,
           address_of(fix.fragment), fix.where, static_cast<uint64_t>(fix.offset));
  // A code without a name leaves the name blank, but its number is still printed.
  print_to(stream, "\n    %s (%d)", oxl_get_reloc_code_name(fix.code).value_or(""), fix.code);

  // operand() returns to the level it started from, so one dumper prints both symbols at the same
  // indentation, 4 spaces.
  dumper symbol_dumper(stream, symbols);
  symbol_dumper.operand("+", fix.add_symbol);
  symbol_dumper.operand("-", fix.sub_symbol);
  put_to(stream, "\n");
}

}  // namespace marlkit::qs
