// The words of the script languages, and the scanner states that decide what a word is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace marlkit::vk {

enum class lex_start_state {
  script,      // File and section patterns: nearly any run of characters is one name.
  expression,  // Operators split words.
  both,        // Commands, where either may follow.
  defsym,
  mri,
  version_start,
  version_file,
  version_node,
};

constexpr bool is_version_state(lex_start_state state) {
  return state == lex_start_state::version_start || state == lex_start_state::version_file ||
         state == lex_start_state::version_node;
}

// clang-format off
// The keywords, each once. The enum below is made from these lists, and so are the spellings of
// those that are written as they are named.
// Keywords of linker scripts.
#define VK_SCRIPT_KEYWORDS(KEYWORD)                                                               \
  KEYWORD(ABSOLUTE) KEYWORD(ADDR) KEYWORD(AFTER) KEYWORD(ALIGN) KEYWORD(ALIGNOF)                  \
  KEYWORD(ASSERT) KEYWORD(AS_NEEDED) KEYWORD(AT) KEYWORD(BEFORE) KEYWORD(BIND) KEYWORD(BLOCK)     \
  KEYWORD(BYTE) KEYWORD(CONSTANT) KEYWORD(CONSTRUCTORS) KEYWORD(COPY)                             \
  KEYWORD(CREATE_OBJECT_SYMBOLS) KEYWORD(DATA_SEGMENT_ALIGN) KEYWORD(DATA_SEGMENT_END)            \
  KEYWORD(DATA_SEGMENT_RELRO_END) KEYWORD(DEFINED) KEYWORD(DSECT) KEYWORD(ENTRY)                  \
  KEYWORD(EXCLUDE_FILE) KEYWORD(EXTERN) KEYWORD(FILL) KEYWORD(FLOAT)                              \
  KEYWORD(FORCE_COMMON_ALLOCATION) KEYWORD(GROUP) KEYWORD(HLL) KEYWORD(INCLUDE) KEYWORD(INFO)     \
  KEYWORD(INHIBIT_COMMON_ALLOCATION) KEYWORD(INPUT) KEYWORD(INSERT) KEYWORD(KEEP)                 \
  KEYWORD(LENGTH) KEYWORD(LOADADDR) KEYWORD(LONG) KEYWORD(MAP) KEYWORD(MAX_K) KEYWORD(MEMORY)     \
  KEYWORD(MIN_K) KEYWORD(NEXT) KEYWORD(NOCROSSREFS) KEYWORD(NOFLOAT) KEYWORD(NOLOAD)              \
  KEYWORD(ONLY_IF_RO) KEYWORD(ONLY_IF_RW) KEYWORD(ORIGIN) KEYWORD(OUTPUT) KEYWORD(OUTPUT_ARCH)    \
  KEYWORD(OUTPUT_FORMAT) KEYWORD(OVERLAY) KEYWORD(PHDRS) KEYWORD(PROVIDE)                         \
  KEYWORD(PROVIDE_HIDDEN) KEYWORD(QUAD) KEYWORD(REGION_ALIAS) KEYWORD(SEARCH_DIR)                 \
  KEYWORD(SECTIONS) KEYWORD(SEGMENT_START) KEYWORD(SHORT) KEYWORD(SIZEOF)                         \
  KEYWORD(SIZEOF_HEADERS) KEYWORD(SORT_BY_ALIGNMENT) KEYWORD(SORT_BY_NAME) KEYWORD(SPECIAL)       \
  KEYWORD(SQUAD) KEYWORD(STARTUP) KEYWORD(SUBALIGN) KEYWORD(SYSLIB) KEYWORD(TARGET)               \
  KEYWORD(VERSION)
// Keywords of MRI scripts.
#define VK_MRI_KEYWORDS(KEYWORD)                                                                  \
  KEYWORD(ALIAS) KEYWORD(ALIGNMOD) KEYWORD(BASE) KEYWORD(CASE) KEYWORD(CHIP) KEYWORD(ENDWORD)     \
  KEYWORD(FORMAT) KEYWORD(LIST) KEYWORD(LOAD) KEYWORD(NAMEWORD) KEYWORD(ORDER) KEYWORD(PUBLIC)    \
  KEYWORD(SECT) KEYWORD(START) KEYWORD(TRUNCATE)
// Keywords of version scripts.
#define VK_VERSION_KEYWORDS(KEYWORD)                                                              \
  KEYWORD(GLOBAL) KEYWORD(LOCAL)

enum class token_kind {
  end_of_input,
  end_of_include,
  newline,
  integer,
  name,
  library_name,
  vers_tag,
  vers_identifier,

  // Operators.
  plus, minus, star, slash, percent, ampersand, bar, caret, tilde, bang, question,
  less, greater, less_equal, greater_equal, equal, not_equal,
  shift_left, shift_right, logical_and, logical_or,
  assign, plus_assign, minus_assign, star_assign, slash_assign,
  shift_left_assign, shift_right_assign, and_assign, or_assign,
  comma, colon, semicolon,
  open_paren, close_paren, open_brace, close_brace, open_bracket, close_bracket,

#define VK_KEYWORD_ENUMERATOR(name) name,
  VK_SCRIPT_KEYWORDS(VK_KEYWORD_ENUMERATOR)
  VK_MRI_KEYWORDS(VK_KEYWORD_ENUMERATOR)
  VK_VERSION_KEYWORDS(VK_KEYWORD_ENUMERATOR)
#undef VK_KEYWORD_ENUMERATOR
};
// clang-format on

struct token {
  token_kind kind = token_kind::end_of_input;

  // A name without its quotes or its "-l", a keyword as spelt, or the digits of a plain 0x number.
  // It lives as long as the scanner.
  std::string_view text = {};
  uint64_t value = 0;
};

// A row of a parser's table.
template <typename Meaning>
struct token_meaning {
  token_kind kind;
  Meaning meaning;
};

template <typename Meaning, size_t Rows>
std::optional<Meaning> meaning_of(const token_meaning<Meaning> (&table)[Rows], token_kind kind) {
  for (const token_meaning<Meaning>& row : table) {
    if (row.kind == kind)
      return row.meaning;
  }
  return std::nullopt;
}

}  // namespace marlkit::vk
