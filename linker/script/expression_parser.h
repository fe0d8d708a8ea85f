// Reads expressions, and the assignments and assertions that are made of them.
#pragma once

#include <string_view>

#include "linker/script/parse_context.h"

namespace marlkit::vk {

// In the scanner's present state.
exp_node* parse_expression(parse_context& context);
exp_node* parse_expression_in_parens(parse_context& context);

// For a caller that has had to read the expression's opening parenthesis already.
exp_node* parse_expression_after_paren(parse_context& context);

// In the expression state, which therefore also applies to the token behind the expression.
exp_node* parse_expression_in_own_state(parse_context& context);
fill_pattern parse_fill(parse_context& context);

// The following add their statement to the script.

// Whether the token behind a name makes it the destination of an assignment.
bool at_assignment_operator(token_stream& tokens);
void parse_assignment_to(parse_context& context, std::string_view destination);
void parse_provide(parse_context& context);
void parse_assertion(parse_context& context);
void parse_statement_end(token_stream& tokens);

}  // namespace marlkit::vk
