/*
 * Recognizes the token at the start of a piece of script text, and gives the spelling of a token
 * kind for the way back. match_token() offers the text to one matcher per class of token and keeps
 * the longest result. The scanner's state decides which matchers apply, which punctuation a name
 * may hold and which keyword tables are searched. Everything here works from constant tables and
 * keeps no state between calls; the text in a token is a view into the input, so the input has to
 * outlive it.
 */
#include "linker/script/lexicon.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "support/ascii.h"

namespace marlkit::vk {
namespace {

// In each table below a kind's first spelling is the one that `spelling_of` gives, and so it comes
// before the other ways of writing that kind.
struct spelling {
  std::string_view text;
  token_kind kind;
};

// Each keyword as it is named, for the tables below, which also hold other spellings.
constexpr spelling keyword_names[] = {
#define VK_KEYWORD_SPELLING(name) {#name, token_kind::name},
    VK_SCRIPT_KEYWORDS(VK_KEYWORD_SPELLING) VK_MRI_KEYWORDS(VK_KEYWORD_SPELLING)
        VK_VERSION_KEYWORDS(VK_KEYWORD_SPELLING)
#undef VK_KEYWORD_SPELLING
};

// Meant for constant tables. A kind that is missing from keyword_names would dereference the end
// of the array, which is no constant expression, so the mistake stops the build.
constexpr spelling keyword(token_kind kind) {
  return *std::ranges::find(keyword_names, kind, &spelling::kind);
}

// Longer ones first.
constexpr spelling operators[] = {
    {"<<=", token_kind::shift_left_assign},
    {">>=", token_kind::shift_right_assign},
    {"||", token_kind::logical_or},
    {"==", token_kind::equal},
    {"!=", token_kind::not_equal},
    {">=", token_kind::greater_equal},
    {"<=", token_kind::less_equal},
    {"<<", token_kind::shift_left},
    {">>", token_kind::shift_right},
    {"+=", token_kind::plus_assign},
    {"-=", token_kind::minus_assign},
    {"*=", token_kind::star_assign},
    {"/=", token_kind::slash_assign},
    {"&=", token_kind::and_assign},
    {"|=", token_kind::or_assign},
    {"&&", token_kind::logical_and},
    {">", token_kind::greater},
    {",", token_kind::comma},
    {"&", token_kind::ampersand},
    {"|", token_kind::bar},
    {"^", token_kind::caret},
    {"~", token_kind::tilde},
    {"!", token_kind::bang},
    {"?", token_kind::question},
    {"*", token_kind::star},
    {"+", token_kind::plus},
    {"-", token_kind::minus},
    {"/", token_kind::slash},
    {"%", token_kind::percent},
    {"<", token_kind::less},
    {"=", token_kind::assign},
    {"}", token_kind::close_brace},
    {"{", token_kind::open_brace},
    {")", token_kind::close_paren},
    {"(", token_kind::open_paren},
    {":", token_kind::colon},
    {";", token_kind::semicolon},
    {"[", token_kind::open_bracket},
    {"]", token_kind::close_bracket},
};

// Looked up in expressions and outside them alike. Short forms such as `len` for LENGTH are in
// command_keywords instead, so within an expression `len` remains a symbol's name.
constexpr spelling common_keywords[] = {
    keyword(token_kind::ORIGIN),
    keyword(token_kind::BLOCK),
    keyword(token_kind::BIND),
    keyword(token_kind::LENGTH),
    keyword(token_kind::ALIGN),
    keyword(token_kind::DATA_SEGMENT_ALIGN),
    keyword(token_kind::DATA_SEGMENT_RELRO_END),
    keyword(token_kind::DATA_SEGMENT_END),
    keyword(token_kind::ADDR),
    keyword(token_kind::LOADADDR),
    keyword(token_kind::ALIGNOF),
    keyword(token_kind::ASSERT),
    keyword(token_kind::NEXT),
    keyword(token_kind::SIZEOF_HEADERS),
    {"sizeof_headers", token_kind::SIZEOF_HEADERS},
    keyword(token_kind::SEGMENT_START),
    keyword(token_kind::SIZEOF),
    keyword(token_kind::GROUP),
    keyword(token_kind::AS_NEEDED),
    keyword(token_kind::DEFINED),
    keyword(token_kind::NOCROSSREFS),
    keyword(token_kind::NOLOAD),
    keyword(token_kind::DSECT),
    keyword(token_kind::COPY),
    keyword(token_kind::INFO),
    keyword(token_kind::OVERLAY),
    keyword(token_kind::ONLY_IF_RO),
    keyword(token_kind::ONLY_IF_RW),
    keyword(token_kind::SPECIAL),
    keyword(token_kind::INCLUDE),
    keyword(token_kind::AT),
    keyword(token_kind::SUBALIGN),
    keyword(token_kind::PROVIDE),
    keyword(token_kind::PROVIDE_HIDDEN),
    keyword(token_kind::KEEP),
    keyword(token_kind::EXCLUDE_FILE),
    keyword(token_kind::CONSTANT),
    keyword(token_kind::ABSOLUTE),
    {"absolute", token_kind::ABSOLUTE},
};

// Not keywords among patterns.
constexpr spelling expression_keywords[] = {
    {"MAX", token_kind::MAX_K},
    {"MIN", token_kind::MIN_K},
};

// Not keywords in expressions.
constexpr spelling command_keywords[] = {
    keyword(token_kind::MEMORY),
    keyword(token_kind::REGION_ALIAS),
    keyword(token_kind::VERSION),
    keyword(token_kind::ENTRY),
    keyword(token_kind::EXTERN),
    keyword(token_kind::MAP),
    keyword(token_kind::TARGET),
    keyword(token_kind::SEARCH_DIR),
    keyword(token_kind::OUTPUT),
    keyword(token_kind::INPUT),
    keyword(token_kind::CREATE_OBJECT_SYMBOLS),
    keyword(token_kind::CONSTRUCTORS),
    keyword(token_kind::FORCE_COMMON_ALLOCATION),
    keyword(token_kind::INHIBIT_COMMON_ALLOCATION),
    keyword(token_kind::SECTIONS),
    keyword(token_kind::INSERT),
    keyword(token_kind::AFTER),
    keyword(token_kind::BEFORE),
    keyword(token_kind::FILL),
    keyword(token_kind::STARTUP),
    keyword(token_kind::OUTPUT_FORMAT),
    keyword(token_kind::OUTPUT_ARCH),
    keyword(token_kind::HLL),
    keyword(token_kind::SYSLIB),
    keyword(token_kind::FLOAT),
    keyword(token_kind::QUAD),
    keyword(token_kind::SQUAD),
    keyword(token_kind::LONG),
    keyword(token_kind::SHORT),
    keyword(token_kind::BYTE),
    keyword(token_kind::NOFLOAT),
    keyword(token_kind::SORT_BY_NAME),
    keyword(token_kind::SORT_BY_ALIGNMENT),
    {"SORT", token_kind::SORT_BY_NAME},
    {"o", token_kind::ORIGIN},
    {"org", token_kind::ORIGIN},
    {"l", token_kind::LENGTH},
    {"len", token_kind::LENGTH},
    keyword(token_kind::PHDRS),
};

// Also written in lower case.
constexpr spelling mri_keywords[] = {
    {"END", token_kind::ENDWORD}, keyword(token_kind::INCLUDE),  keyword(token_kind::ALIGNMOD),
    keyword(token_kind::ALIGN),   keyword(token_kind::CHIP),     keyword(token_kind::BASE),
    keyword(token_kind::ALIAS),   keyword(token_kind::TRUNCATE), keyword(token_kind::LOAD),
    keyword(token_kind::PUBLIC),  keyword(token_kind::ORDER),    {"NAME", token_kind::NAMEWORD},
    keyword(token_kind::FORMAT),  keyword(token_kind::CASE),     keyword(token_kind::EXTERN),
    keyword(token_kind::START),   keyword(token_kind::SECT),     keyword(token_kind::ABSOLUTE),
};

// Spelled out because keyword() would give the upper-case names. For EXTERN, spelling_of() still
// answers `EXTERN`, as command_keywords comes earlier in its search.
constexpr spelling version_keywords[] = {
    {"global", token_kind::GLOBAL},
    {"local", token_kind::LOCAL},
    {"extern", token_kind::EXTERN},
};

// Where `spelling_of` looks, in turn.
constexpr std::span<const spelling> spelling_tables[] = {
    operators,        common_keywords, expression_keywords,
    command_keywords, mri_keywords,    version_keywords,
};

// The punctuation that a name may hold beside letters and digits.
struct name_rule {
  // Letters may open a name in any state that has names. Digits may do so only where they are
  // listed here, as in the script state.
  std::string_view first;
  std::string_view rest;
};

// The sets decide where a word ends. In the defsym state `a+4` is a name, an operator and a
// number, as `+` is in neither set; in the expression state it is a single name, and the operator
// needs a space before it. The script state admits wildcards, `,` and `=`, so that file patterns
// stay whole.
constexpr name_rule rule_for(lex_start_state state) {
  switch (state) {
    case lex_start_state::script: return {"0123456789$*+,-./:=?[\\]_~", "$*+,-./:=?[\\]_~"};
    case lex_start_state::both: return {"$._\\/~", "$+-./:[\\]_~,="};
    case lex_start_state::defsym: return {"$._\\/~", "$._\\/~"};
    case lex_start_state::version_file: return {"$._", "._"};
    case lex_start_state::version_node: return {"!$*-.?[\\]^_", "!$*-.?[\\]^_"};
    default: return {"$._\\/~", "$+-./:[\\]_~"};
  }
}

// Returns `from` itself when nothing there belongs, and at most the size of the text.
size_t end_of_run(std::string_view text, size_t from, auto belongs) {
  while (from < text.size() && belongs(text[from]))
    ++from;
  return from;
}

size_t end_of_hex_digits(std::string_view text, size_t from) {
  return end_of_run(text, from, [](char c) { return is_hex_digit(c); });
}

// Tests only the characters from `from` on against the set for the rest of a name. Whether the
// first character may open one is for the caller to check.
size_t end_of_name(std::string_view text, size_t from, lex_start_state state) {
  std::string_view punctuation = rule_for(state).rest;
  return end_of_run(text, from, [&](char c) { return is_alnum(c) || contains(punctuation, c); });
}

// Zero if no name starts here. `text` must not be empty.
size_t name_length(std::string_view text, lex_start_state state) {
  if (!is_alpha(text[0]) && !contains(rule_for(state).first, text[0]))
    return 0;
  size_t end = end_of_name(text, 1, state);
  // A single `:` ends a name in a version node, but `::` joins two parts. For `std::foo` the end
  // moves from 3 past the colons to 5 and then to 8, while `global:` stops at 6.
  while (state == lex_start_state::version_node && text.substr(end).starts_with("::"))
    end = end_of_name(text, end + 2, state);
  return end;
}

std::optional<token_kind> look_up(std::span<const spelling> table, std::string_view word) {
  auto found = std::ranges::find(table, word, &spelling::text);
  return found == table.end() ? std::nullopt : std::optional(found->kind);
}

// A keyword matches in all upper or all lower case: `CHIP` and `chip` are the keyword, `Chip` is a
// name. Only the table's text is lowered, which is why mixed case fails.
token_kind classify_mri_word(std::string_view word) {
  for (const spelling& keyword : mri_keywords) {
    if (word == keyword.text ||
        std::ranges::equal(word, keyword.text, {}, {}, [](char c) { return to_lower(c); }))
      return keyword.kind;
  }
  return token_kind::name;
}

// The `both` state passes both conditions below and so knows all three tables.
token_kind classify_script_word(std::string_view word, lex_start_state state) {
  std::optional<token_kind> keyword = look_up(common_keywords, word);
  if (!keyword && state != lex_start_state::script)
    keyword = look_up(expression_keywords, word);
  if (!keyword && state != lex_start_state::expression)
    keyword = look_up(command_keywords, word);
  return keyword.value_or(token_kind::name);
}

token_kind classify_word(std::string_view word, lex_start_state state) {
  switch (state) {
    case lex_start_state::defsym: return token_kind::name;
    case lex_start_state::mri: return classify_mri_word(word);
    case lex_start_state::version_file: return token_kind::vers_tag;
    case lex_start_state::version_node:
      return look_up(version_keywords, word).value_or(token_kind::vers_identifier);
    // The keywords of these tables start with a letter, so a word such as `.text` or `*.o` is a
    // name without any search.
    default: return is_alpha(word[0]) ? classify_script_word(word, state) : token_kind::name;
  }
}

lexeme match_word(std::string_view text, lex_start_state state) {
  if (state == lex_start_state::version_start)
    return {};
  // The token takes the rest of the line but not the newline. On a last line without one, find()
  // gives npos and min() turns that into the end of the text.
  if (state == lex_start_state::mri && (text.starts_with("LIST") || text.starts_with("list")))
    return {std::min(text.find('\n'), text.size()), {.kind = token_kind::LIST}};
  std::string_view word = text.substr(0, name_length(text, state));
  if (word.empty())
    return {};
  return {word.size(), {.kind = classify_word(word, state), .text = word}};
}

// For `-lfoo` the token's text is `foo` and its length 5. In the script state the same input is an
// ordinary name that keeps its `-l`, as names there may start with `-`.
lexeme match_library(std::string_view text, lex_start_state state) {
  bool allowed = state == lex_start_state::expression || state == lex_start_state::both;
  if (!allowed || !text.starts_with("-l"))
    return {};
  size_t end = end_of_name(text, 2, state);
  // A bare `-l` names no library, which leaves the `-` to match_operator().
  if (end == 2)
    return {};
  return {end, {.kind = token_kind::library_name, .text = text.substr(2, end - 2)}};
}

// The text between the quotes is taken as it stands, with no escapes. It skips the keyword tables,
// so a quoted "SECTIONS" is a name. Without a closing quote there is no match.
lexeme match_quoted(std::string_view text, lex_start_state state) {
  bool allowed = state == lex_start_state::script || state == lex_start_state::expression ||
                 state == lex_start_state::both || state == lex_start_state::version_node;
  if (!allowed || text[0] != '"')
    return {};
  size_t close = text.find('"', 1);
  if (close == std::string_view::npos)
    return {};
  return {close + 1, {.kind = token_kind::name, .text = text.substr(1, close - 1)}};
}

// Where the set is limited, only operators of one character pass. For `+=` in the defsym state the
// search rejects the entry `+=` and goes on to find `+`.
bool has_operator(lex_start_state state, std::string_view text) {
  auto is_single = [&](std::string_view set) { return text.size() == 1 && contains(set, text[0]); };
  switch (state) {
    case lex_start_state::defsym: return is_single("-+=");
    case lex_start_state::version_start: return is_single("{");
    case lex_start_state::version_file:
    case lex_start_state::version_node: return is_single("{}:;,");
    default: return true;
  }
}

lexeme match_operator(std::string_view text, lex_start_state state) {
  if (is_alnum(text[0]))
    return {};
  // The first hit is the longest one, thanks to the table's order: `<<=` is tried before `<<`, and
  // that before `<`.
  for (const spelling& op : operators) {
    if (op.text[0] == text[0] && text.starts_with(op.text) && has_operator(state, op.text))
      return {op.text.size(), {.kind = op.kind}};
  }
  return {};
}

// $1f, 0x1f, 017 or 15, perhaps scaled by K or M.
lexeme match_prefixed_number(std::string_view text, lex_start_state state) {
  if (is_version_state(state))
    return {};
  size_t prefix = 0;
  if (text[0] == '$' && state != lex_start_state::defsym)
    prefix = 1;
  else if (text.starts_with("0x") || text.starts_with("0X"))
    prefix = 2;

  token number{.kind = token_kind::integer};
  size_t end = prefix ? end_of_hex_digits(text, prefix) : 0;
  // A prefix without hex digits behind it is no prefix. `0xg` then falls to the branch below and
  // reads as the number 0 of length 1, while a lone `$` matches nothing.
  if (end > prefix) {
    std::string_view digits = text.substr(prefix, end - prefix);
    number.value = parse_unsigned(digits, 16).value;
    // Keeps the digits as written, with leading zeros that the value cannot show. The parser
    // passes both to bigintop().
    if (prefix == 2)
      number.text = digits;
  } else {
    end = end_of_run(text, 0, [](char c) { return is_digit(c); });
    if (end == 0)
      return {};
    number.value = parse_unsigned(text.substr(0, end), 0).value;
  }

  // 4K is 4 << 10, or 4096, and 1M is 1 << 20, or 1048576. The kept digits are dropped, as they no
  // longer spell the scaled value.
  if (end < text.size() && contains("KkMm", text[end])) {
    number.value <<= to_lower(text[end]) == 'k' ? 10 : 20;
    number.text = {};
    ++end;
  }
  return {end, number};
}

// Zero for a letter that is no suffix, which the caller tests as false.
int base_of_suffix(char letter) {
  switch (to_lower(letter)) {
    case 'h':
    case 'x': return 16;
    case 'd': return 10;
    case 'o': return 8;
    case 'b': return 2;
    default: return 0;
  }
}

// 1fH, 15D, 17O or 1111B. As B and D are digits too, the suffix may lie inside the run of digits.
lexeme match_suffixed_number(std::string_view text, lex_start_state state) {
  if (state != lex_start_state::expression && state != lex_start_state::mri)
    return {};
  // Starts at the character behind the hex digits, or at the last one if the text ends there, and
  // walks back to the nearest suffix. In `1fH` that is the H at 2. In `15D;` the `;` at 3 is none,
  // so D at 2 gives base 10 and the value 15. Stopping above 0 leaves at least one digit before
  // the suffix. `0x1f` matches here as `0x` of length 2 and loses to the prefixed form.
  for (size_t at = std::min(end_of_hex_digits(text, 0), text.size() - 1); at > 0; --at) {
    if (int base = base_of_suffix(text[at])) {
      uint64_t value = parse_unsigned(text.substr(0, at), base).value;
      return {at + 1, {.kind = token_kind::integer, .value = value}};
    }
  }
  return {};
}

}  // namespace

// The order of the tables matters: ORIGIN is found among the common keywords before `o` and `org`
// are reached. A kind that no table holds, such as an integer, gives an empty view.
std::string_view spelling_of(token_kind kind) {
  for (std::span<const spelling> table : spelling_tables) {
    auto found = std::ranges::find(table, kind, &spelling::kind);
    if (found != table.end())
      return found->text;
  }
  return {};
}

// `text` must not be empty, as the matchers read its first character unchecked. If none of them
// matches, the result is an empty lexeme.
lexeme match_token(std::string_view text, lex_start_state state) {
  constexpr std::array matchers = {match_prefixed_number, match_suffixed_number, match_operator,
                                   match_library,         match_quoted,          match_word};
  lexeme longest;
  for (auto matcher : matchers) {
    lexeme candidate = matcher(text, state);
    // A tie goes to the earlier matcher, so the order of the array is part of the grammar. In the
    // script state `15` fits a number and a name equally and becomes a number, while `15.o` is
    // longer as a name. A lone `*` is likewise an operator, but `*.o` is a name.
    if (candidate.length > longest.length)
      longest = candidate;
  }
  return longest;
}

}  // namespace marlkit::vk
