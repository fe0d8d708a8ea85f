/*
 * Parses linker script expressions by precedence climbing and builds their trees through the
 * context's expression builder. An operand is read first, then operators_after() extends it with
 * the operators that bind tightly enough, calling itself for each right-hand side. A parser holds
 * just two references, so the reading position lives in the shared token stream and a new parser
 * carries on where the last one stopped. The functions at the end wrap this for callers, switch
 * the scanner to the expression state where needed and pass finished assignments and assertions to
 * the script builder.
 */
#include "linker/script/expression_parser.h"

#include <algorithm>
#include <optional>
#include <span>

namespace marlkit::vk {
namespace {

// From the loosest to the tightest.
enum class binding {
  conditional,
  logical_or,
  logical_and,
  bit_or,
  bit_xor,
  bit_and,
  equality,
  comparison,
  shift,
  sum,
  product,
  // No infix operator has this strength. It is what operators_after() asks for behind a product
  // operator, one step above `product`, and it makes that right-hand side a lone operand.
  prefix,
};

struct infix_operator {
  token_kind token;
  binary_op op;
  binding strength;
};

constexpr infix_operator infix_operators[] = {
    {token_kind::logical_or, binary_op::logical_or, binding::logical_or},
    {token_kind::logical_and, binary_op::logical_and, binding::logical_and},
    {token_kind::bar, binary_op::bit_or, binding::bit_or},
    {token_kind::caret, binary_op::bit_xor, binding::bit_xor},
    {token_kind::ampersand, binary_op::bit_and, binding::bit_and},
    {token_kind::equal, binary_op::equal, binding::equality},
    {token_kind::not_equal, binary_op::not_equal, binding::equality},
    {token_kind::less, binary_op::less, binding::comparison},
    {token_kind::greater, binary_op::greater, binding::comparison},
    {token_kind::less_equal, binary_op::less_equal, binding::comparison},
    {token_kind::greater_equal, binary_op::greater_equal, binding::comparison},
    {token_kind::shift_left, binary_op::shift_left, binding::shift},
    {token_kind::shift_right, binary_op::shift_right, binding::shift},
    {token_kind::plus, binary_op::add, binding::sum},
    {token_kind::minus, binary_op::subtract, binding::sum},
    {token_kind::star, binary_op::multiply, binding::product},
    {token_kind::slash, binary_op::divide, binding::product},
    {token_kind::percent, binary_op::remainder, binding::product},
};

constexpr token_meaning<unary_op> prefix_operators[] = {
    {token_kind::minus, unary_op::negate},
    {token_kind::bang, unary_op::logical_not},
    {token_kind::tilde, unary_op::complement},
};

constexpr token_meaning<name_op> name_functions[] = {
    {token_kind::DEFINED, name_op::defined},   {token_kind::ALIGNOF, name_op::align_of},
    {token_kind::SIZEOF, name_op::size_of},    {token_kind::ADDR, name_op::addr},
    {token_kind::LOADADDR, name_op::loadaddr}, {token_kind::CONSTANT, name_op::constant},
    {token_kind::ORIGIN, name_op::origin},     {token_kind::LENGTH, name_op::length},
};

// BLOCK(x) builds the same node as ALIGN(x), so the tree does not tell which was written.
constexpr token_meaning<unary_op> unary_functions[] = {
    {token_kind::NEXT, unary_op::next},
    {token_kind::ABSOLUTE, unary_op::absolute},
    {token_kind::ALIGN, unary_op::align},
    {token_kind::BLOCK, unary_op::align},
    {token_kind::DATA_SEGMENT_END, unary_op::data_segment_end},
};

constexpr token_meaning<binary_op> binary_functions[] = {
    {token_kind::ALIGN, binary_op::align},
    {token_kind::DATA_SEGMENT_ALIGN, binary_op::data_segment_align},
    {token_kind::DATA_SEGMENT_RELRO_END, binary_op::data_segment_relro_end},
    {token_kind::MAX_K, binary_op::max},
    {token_kind::MIN_K, binary_op::min},
};

constexpr token_meaning<binary_op> compound_assignments[] = {
    {token_kind::plus_assign, binary_op::add},
    {token_kind::minus_assign, binary_op::subtract},
    {token_kind::star_assign, binary_op::multiply},
    {token_kind::slash_assign, binary_op::divide},
    {token_kind::shift_left_assign, binary_op::shift_left},
    {token_kind::shift_right_assign, binary_op::shift_right},
    {token_kind::and_assign, binary_op::bit_and},
    {token_kind::or_assign, binary_op::bit_or},
};

// Null for a token that is no infix operator, such as `)`, `,` or `?`, which is how the loop in
// operators_after() ends.
const infix_operator* find_infix_operator(token_kind kind) {
  auto found = std::ranges::find(infix_operators, kind, &infix_operator::token);
  return found == std::end(infix_operators) ? nullptr : found;
}

class expression_parser {
 public:
  explicit expression_parser(parse_context& context)
      : tokens_(context.tokens), build_(context.expressions) {}

  exp_node* expression() { return operators_after(operand(), binding::conditional); }

  // Extends `left` with the operators that bind at least as tightly as `loosest`.
  exp_node* operators_after(exp_node* left, binding loosest) {
    while (const infix_operator* infix = find_infix_operator(tokens_.peek())) {
      if (infix->strength < loosest)
        return left;
      tokens_.take();
      // The scope ends with each round of the loop, so a long flat chain opens its scopes one
      // after another, not inside each other.
      nesting_scope nested(tokens_, nesting_cost::infix);
      // One step more than this operator's own strength makes equal operators group to the left.
      // In `a - b - c` the call behind the first `-` wants `product` or tighter, so it returns `b`
      // at the second `-` and the loop builds (a - b) - c. In `a + b * c` the same call does take
      // the `*`.
      auto tighter = static_cast<binding>(static_cast<int>(infix->strength) + 1);
      left = build_.binop(infix->op, left, operators_after(operand(), tighter));
    }
    // Only the loosest level takes `?`. In `a || b ? c : d` the call that reads `b` leaves it
    // alone, so the condition is the whole of `a || b`.
    if (loosest == binding::conditional && tokens_.accept(token_kind::question))
      return branches_of(left);
    return left;
  }

  // The opening parenthesis must have been taken already. Functions use this too, for their last
  // operand together with the parenthesis that closes the list.
  exp_node* rest_of_parens() {
    nesting_scope nested(tokens_, nesting_cost::prefix);
    exp_node* inner = expression();
    tokens_.expect(token_kind::close_paren);
    return inner;
  }

  // ASSERT itself must have been taken: word_operand() does so for an assertion within an
  // expression, parse_assertion() for a statement.
  exp_node* assertion_operands() {
    tokens_.expect(token_kind::open_paren);
    exp_node* condition = expression();
    tokens_.expect(token_kind::comma);
    std::string_view message = tokens_.expect_name();
    tokens_.expect(token_kind::close_paren);
    return build_.assertion(condition, message);
  }

 private:
  exp_node* branches_of(exp_node* condition) {
    nesting_scope nested(tokens_, nesting_cost::infix);
    exp_node* if_true = expression();
    tokens_.expect(token_kind::colon);
    // A full expression as the last branch makes conditionals group to the right: `a ? b : c ? d :
    // e` is a ? b : (c ? d : e).
    return build_.trinop(condition, if_true, expression());
  }

  exp_node* operand() {
    if (tokens_.accept(token_kind::open_paren))
      return rest_of_parens();
    if (tokens_.at(token_kind::plus) || meaning_of(prefix_operators, tokens_.peek()))
      return prefixed_operand();
    return word_operand();
  }

  exp_node* prefixed_operand() {
    // Empty for `+`, which has no row in prefix_operators, so `+x` yields the tree of `x`
    // unchanged.
    std::optional<unary_op> op = meaning_of(prefix_operators, tokens_.take().kind);
    nesting_scope nested(tokens_, nesting_cost::prefix);
    // Reads one operand and no infix operators, so `-a * b` is (-a) * b. Prefixes may be stacked,
    // as in `!-a`.
    exp_node* value = operand();
    return op ? build_.unop(*op, value) : value;
  }

  exp_node* word_operand() {
    token word = tokens_.take();
    nesting_scope nested(tokens_, nesting_cost::call);
    switch (word.kind) {
      case token_kind::integer: return build_.bigintop(word.value, word.text);
      case token_kind::name: return build_.nameop(name_op::symbol, word.text);
      case token_kind::SIZEOF_HEADERS: return build_.nameop(name_op::sizeof_headers);
      case token_kind::SEGMENT_START: return segment_start_operands();
      case token_kind::ASSERT: return assertion_operands();
      default: break;
    }
    if (std::optional<name_op> op = meaning_of(name_functions, word.kind))
      return build_.nameop(*op, tokens_.expect_name_in_parens());
    return function_operands(word.kind);
  }

  // ALIGN is the one function that takes either one operand or two.
  exp_node* function_operands(token_kind function) {
    std::optional<unary_op> unary = meaning_of(unary_functions, function);
    std::optional<binary_op> binary = meaning_of(binary_functions, function);
    // Also the end for a token that cannot start an operand, such as a stray `)`. The code below
    // relies on syntax_error() not returning, since it dereferences `binary`.
    if (!unary && !binary)
      tokens_.syntax_error();
    tokens_.expect(token_kind::open_paren);
    exp_node* first = expression();
    if (unary && tokens_.accept(token_kind::close_paren))
      return build_.unop(*unary, first);
    if (!binary)
      tokens_.syntax_error();
    tokens_.expect(token_kind::comma);
    exp_node* second = rest_of_parens();
    // The node holds these two operands in the reverse of their written order, the second one on
    // the left. Code that reads the tree has to expect that.
    if (*binary == binary_op::data_segment_relro_end)
      std::swap(first, second);
    return build_.binop(*binary, first, second);
  }

  exp_node* segment_start_operands() {
    tokens_.expect(token_kind::open_paren);
    std::string_view segment = tokens_.expect_name();
    tokens_.expect(token_kind::comma);
    exp_node* fallback = rest_of_parens();
    // Reversed as well: the value goes to the left and the segment's name to the right, wrapped in
    // a symbol node because operands are nodes.
    return build_.binop(binary_op::segment_start, fallback,
                        build_.nameop(name_op::symbol, segment));
  }

  token_stream& tokens_;
  exp_builder& build_;
};

}  // namespace

exp_node* parse_expression(parse_context& context) {
  return expression_parser(context).expression();
}

exp_node* parse_expression_in_parens(parse_context& context) {
  context.tokens.expect(token_kind::open_paren);
  return expression_parser(context).rest_of_parens();
}

exp_node* parse_expression_after_paren(parse_context& context) {
  expression_parser parser(context);
  // In `(a + b) * c` the parenthesized part becomes the first operand and `* c` extends it, where
  // parse_expression_in_parens() would stop behind the `)`.
  return parser.operators_after(parser.rest_of_parens(), binding::conditional);
}

exp_node* parse_expression_in_own_state(parse_context& context) {
  // In this state `a*b` is three tokens, while the script state takes it for one name. The token
  // behind the expression is scanned before `state` ends, because operators_after() must peek at
  // it to see that no operator follows.
  state_scope state(context.tokens, lex_start_state::expression);
  return parse_expression(context);
}

fill_pattern parse_fill(parse_context& context) {
  return context.evaluator.get_fill(parse_expression_in_own_state(context), {}, "fill value");
}

bool at_assignment_operator(token_stream& tokens) {
  return tokens.at(token_kind::assign) || meaning_of(compound_assignments, tokens.peek());
}

void parse_assignment_to(parse_context& context, std::string_view destination) {
  if (!at_assignment_operator(context.tokens))
    context.tokens.syntax_error();
  std::optional<binary_op> op = meaning_of(compound_assignments, context.tokens.take().kind);
  exp_builder& build = context.expressions;
  exp_node* source = parse_expression_in_own_state(context);
  // `x *= a + b` becomes x = x * (a + b). The source is one finished tree by now, so its operators
  // cannot regroup with the compound one.
  if (op)
    source = build.binop(*op, build.nameop(name_op::symbol, destination), source);
  context.builder.add_assignment(build.assop(destination, source));
  parse_statement_end(context.tokens);
}

void parse_provide(parse_context& context) {
  token_stream& tokens = context.tokens;
  // Any token but PROVIDE_HIDDEN counts as PROVIDE here, so the caller must have seen one of the
  // two.
  provide_visibility visibility = tokens.take().kind == token_kind::PROVIDE_HIDDEN
                                      ? provide_visibility::hidden
                                      : provide_visibility::visible;
  tokens.expect(token_kind::open_paren);
  std::string_view destination = tokens.expect_name();
  tokens.expect(token_kind::assign);
  exp_node* source = parse_expression_in_own_state(context);
  tokens.expect(token_kind::close_paren);
  context.builder.add_assignment(context.expressions.provide(destination, source, visibility));
  parse_statement_end(tokens);
}

void parse_assertion(parse_context& context) {
  context.tokens.expect(token_kind::ASSERT);
  state_scope state(context.tokens, lex_start_state::expression);
  // Reads no statement end, unlike the two functions above, so what follows the `)` is left to the
  // caller.
  context.builder.add_assignment(expression_parser(context).assertion_operands());
}

void parse_statement_end(token_stream& tokens) {
  if (!tokens.accept(token_kind::semicolon))
    tokens.expect(token_kind::comma);
}

}  // namespace marlkit::vk
