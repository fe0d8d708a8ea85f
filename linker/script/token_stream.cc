/*
 * Holds one scanner token back between the script scanner and the parsers. Every way of reading
 * goes through peek, which calls the scanner only when the buffer is empty, so a token is scanned
 * in the state that is current at the first look. Errors end in fail, which does not return.
 */
#include "linker/script/token_stream.h"

#include "support/catalogue.h"

namespace marlkit::vk {

token_kind token_stream::peek() {
  if (!lookahead_)
    lookahead_ = scanner.next_token();
  return lookahead_->kind;
}

token token_stream::take() {
  peek();
  token taken = *lookahead_;
  lookahead_.reset();
  return taken;
}

bool token_stream::accept(token_kind kind) {
  if (!at(kind))
    return false;
  lookahead_.reset();
  return true;
}

void token_stream::expect(token_kind kind) {
  if (!accept(kind))
    syntax_error();
}

std::string_view token_stream::expect_name() {
  if (!at(token_kind::name))
    syntax_error();
  return take().text;
}

uint64_t token_stream::expect_integer() {
  if (!at(token_kind::integer))
    syntax_error();
  return take().value;
}

std::string_view token_stream::expect_name_in_parens() {
  expect(token_kind::open_paren);
  std::string_view name = expect_name();
  expect(token_kind::close_paren);
  return name;
}

void token_stream::fail(const char* reason) {
  if (scanner.assumed_script)
    messages_.einfo("%P:%s: file format not recognized; treating as linker script\n",
                    messages_.position.name);
  if (!language.empty())
    messages_.fatal("%P%F:%S: %s in %s\n", tr(reason), language);
  messages_.fatal("%P%F:%S: %s\n", tr(reason));
}

// The cost is added before the test, so a depth of exactly max_depth still passes. The destructor
// takes the same cost off again, which keeps the count balanced on a normal exit.
nesting_scope::nesting_scope(token_stream& tokens, nesting_cost cost)
    : tokens_(tokens), cost_(static_cast<unsigned>(cost)) {
  tokens_.depth_ += cost_;
  if (tokens_.depth_ > max_depth)
    tokens_.fail("memory exhausted");
}

}  // namespace marlkit::vk
