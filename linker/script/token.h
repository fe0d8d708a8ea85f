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

  // Keywords of linker scripts.
  ABSOLUTE, ADDR, AFTER, ALIGN, ALIGNOF, ASSERT, AS_NEEDED, AT, BEFORE, BIND, BLOCK, BYTE,
  CONSTANT, CONSTRUCTORS, COPY, CREATE_OBJECT_SYMBOLS, DATA_SEGMENT_ALIGN, DATA_SEGMENT_END,
  DATA_SEGMENT_RELRO_END, DEFINED, DSECT, ENTRY, EXCLUDE_FILE, EXTERN, FILL, FLOAT,
  FORCE_COMMON_ALLOCATION, GROUP, HLL, INCLUDE, INFO, INHIBIT_COMMON_ALLOCATION, INPUT, INSERT,
  KEEP, LENGTH, LOADADDR, LONG, MAP, MAX_K, MEMORY, MIN_K, NEXT, NOCROSSREFS, NOFLOAT, NOLOAD,
  ONLY_IF_RO, ONLY_IF_RW, ORIGIN, OUTPUT, OUTPUT_ARCH, OUTPUT_FORMAT, OVERLAY, PHDRS, PROVIDE,
  PROVIDE_HIDDEN, QUAD, REGION_ALIAS, SEARCH_DIR, SECTIONS, SEGMENT_START, SHORT, SIZEOF,
  SIZEOF_HEADERS, SORT_BY_ALIGNMENT, SORT_BY_NAME, SPECIAL, SQUAD, STARTUP, SUBALIGN, SYSLIB,
  TARGET, VERSION,

  // Keywords of MRI scripts.
  ALIAS, ALIGNMOD, BASE, CASE, CHIP, ENDWORD, FORMAT, LIST, LOAD, NAMEWORD, ORDER, PUBLIC, SECT,
  START, TRUNCATE,

  // Keywords of version scripts.
  GLOBAL, LOCAL,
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
