// The spelling that the map shows for a token against what the scanner reads.

#include "linker/script/lexicon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace marlkit::vk {
namespace {

struct keyword_row {
  std::string_view name;
  token_kind kind;
};

// Built from the scanner's own keyword lists, so a keyword added there is tested here with no
// further change.
constexpr keyword_row keywords[] = {
#define VK_KEYWORD_ROW(name) {#name, token_kind::name},
    VK_SCRIPT_KEYWORDS(VK_KEYWORD_ROW) VK_MRI_KEYWORDS(VK_KEYWORD_ROW)
        VK_VERSION_KEYWORDS(VK_KEYWORD_ROW)
#undef VK_KEYWORD_ROW
};

// Whether some state of the scanner reads the whole of `text` as `kind`.
bool reads_back(std::string_view text, token_kind kind) {
  constexpr std::array states = {lex_start_state::expression, lex_start_state::both,
                                 lex_start_state::mri, lex_start_state::version_node};
  // One state that gives the expected kind is enough, because the same text may be a different
  // token in another state.
  for (lex_start_state state : states) {
    lexeme read = match_token(text, state);
    // The whole text must be read: "<<" at the start of "<<=" would be another token.
    if (read.length == text.size() && read.found.kind == kind)
      return true;
  }
  return false;
}

TEST(lexicon, every_spelling_reads_back_as_its_token) {
  // Relies on the keywords being numbered after all other tokens, with the first row of the table
  // as the lowest. The loop then covers the tokens that are no keywords.
  const auto first_keyword = static_cast<int>(keywords[0].kind);
  for (int number = 0; number < first_keyword; ++number) {
    const auto kind = static_cast<token_kind>(number);
    const std::string_view text = spelling_of(kind);
    if (!text.empty()) {
      EXPECT_TRUE(reads_back(text, kind)) << text;
    }
  }
  for (const keyword_row& keyword : keywords) {
    const std::string_view text = spelling_of(keyword.kind);
    if (!text.empty()) {
      EXPECT_TRUE(reads_back(text, keyword.kind)) << keyword.name;
    }
  }
}

// A keyword that may also be written in other ways is shown as it is named.
TEST(lexicon, keywords_are_spelt_as_named) {
  // These are left out of the comparison below, since their names are not what is shown: MAX_K
  // appears as MAX, and LIST as nothing.
  constexpr std::array renamed = {token_kind::MAX_K,    token_kind::MIN_K,  token_kind::ENDWORD,
                                  token_kind::NAMEWORD, token_kind::GLOBAL, token_kind::LOCAL,
                                  token_kind::LIST};
  for (const keyword_row& keyword : keywords) {
    if (std::ranges::find(renamed, keyword.kind) == renamed.end()) {
      EXPECT_EQ(spelling_of(keyword.kind), keyword.name);
    }
  }
  EXPECT_EQ(spelling_of(token_kind::MAX_K), "MAX");
  EXPECT_EQ(spelling_of(token_kind::MIN_K), "MIN");
  EXPECT_EQ(spelling_of(token_kind::ENDWORD), "END");
  EXPECT_EQ(spelling_of(token_kind::NAMEWORD), "NAME");
  EXPECT_EQ(spelling_of(token_kind::GLOBAL), "global");
  EXPECT_EQ(spelling_of(token_kind::LIST), "");
}

TEST(lexicon, tokens_without_one_spelling_have_none) {
  // The text of an integer or a name differs from one use to the next, so an empty spelling says
  // that there is none to show.
  for (token_kind kind : {token_kind::end_of_input, token_kind::newline, token_kind::integer,
                          token_kind::name, token_kind::library_name, token_kind::vers_tag})
    EXPECT_EQ(spelling_of(kind), "");
  EXPECT_EQ(spelling_of(token_kind::shift_left_assign), "<<=");
  EXPECT_EQ(spelling_of(token_kind::minus), "-");
}

}  // namespace
}  // namespace marlkit::vk
