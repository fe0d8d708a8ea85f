// Which token a text begins with in a given scanner state, and how a token is written.
#pragma once

#include <cstddef>
#include <string_view>

#include "linker/script/token.h"

namespace marlkit::vk {

struct lexeme {
  size_t length = 0;  // 0 when no token begins here.
  token found = {};
};

// The longest token at the start of `text`, which is not empty. Of two that are equally long, a
// number or an operator beats a name. Blanks and comments are the scanner's business.
lexeme match_token(std::string_view text, lex_start_state state);

// How `kind` is written, for printing; empty for a token that has no one spelling, such as a name.
std::string_view spelling_of(token_kind kind);

}  // namespace marlkit::vk
