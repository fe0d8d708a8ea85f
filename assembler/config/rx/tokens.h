// The tokens of an instruction statement, and the reserved words that stand for them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "objfile/rx/cpu_names.h"

namespace marlkit::qs {

// The kinds that operands are made of, each with its name in messages, which list expected tokens
// in this order. The enum and the names are made from this list.
#define QS_OPERAND_TOKENS(TOKEN) \
  TOKEN(end, "end of input")     \
  TOKEN(reg, "REG")              \
  TOKEN(flag, "FLAG")            \
  TOKEN(creg, "CREG")            \
  TOKEN(expr, "EXPR")            \
  TOKEN(dot_s, "DOT_S")          \
  TOKEN(dot_b, "DOT_B")          \
  TOKEN(dot_w, "DOT_W")          \
  TOKEN(dot_l, "DOT_L")          \
  TOKEN(dot_a, "DOT_A")          \
  TOKEN(dot_ub, "DOT_UB")        \
  TOKEN(dot_uw, "DOT_UW")        \
  TOKEN(hash, "'#'")             \
  TOKEN(comma, "','")            \
  TOKEN(open_bracket, "'['")     \
  TOKEN(close_bracket, "']'")    \
  TOKEN(minus, "'-'")            \
  TOKEN(plus, "'+'")

enum class token_kind : uint8_t {
#define QS_TOKEN_ENUMERATOR(name, text) name,
  QS_OPERAND_TOKENS(QS_TOKEN_ENUMERATOR)
#undef QS_TOKEN_ENUMERATOR
  // No operand holds these.
  other_character,
  mnemonic,
};

inline constexpr size_t operand_token_kinds = static_cast<size_t>(token_kind::other_character);

// For the kinds that operands are made of.
std::string_view token_name(token_kind kind);

// What a size suffix is read as.
token_kind size_suffix_token(rx_size_suffix suffix);

constexpr token_kind character_token(char c) {
  switch (c) {
    case '#': return token_kind::hash;
    case ',': return token_kind::comma;
    case '[': return token_kind::open_bracket;
    case ']': return token_kind::close_bracket;
    case '-': return token_kind::minus;
    case '+': return token_kind::plus;
    default: return token_kind::other_character;
  }
}

struct reserved_word {
  token_kind kind = token_kind::end;
  uint16_t value = 0;  // the number of a register, a flag or a condition
  uint16_t forms = 0;  // of a mnemonic: its number in the form_index
};

// A word of up to eight characters, folded to lower case and packed into a number.
class word_key {
 public:
  word_key() = default;
  explicit word_key(std::string_view word) {
    for (char c : word)
      add(c);
  }

  // Setting bit 5 folds letters and leaves digits and the dot alone. A longer word loses its first
  // characters but keeps eight, and so equals no reserved word.
  void add(char c) { packed_ = packed_ << 8 | static_cast<uint8_t>(c | 0x20); }

  bool empty() const { return packed_ == 0; }
  uint64_t hash() const { return packed_ * 0x9e3779b97f4a7c15; }
  bool operator==(const word_key&) const = default;

 private:
  uint64_t packed_ = 0;
};

// Starts out with the registers, flags and size suffixes. Reserved words have at most 7 characters.
class token_table {
 public:
  token_table();

  void add(std::string_view word, reserved_word meaning);

  const reserved_word* find(word_key key) const {
    const slot& found = slots_[slot_of(key)];
    return found.key.empty() ? nullptr : &found.meaning;
  }

 private:
  static constexpr unsigned slot_bits = 9;

  struct slot {
    word_key key;
    reserved_word meaning;
  };

  size_t slot_of(word_key key) const {
    size_t index = key.hash() >> (64 - slot_bits);
    while (slots_[index].key != key && !slots_[index].key.empty())
      index = (index + 1) % slots_.size();
    return index;
  }

  std::array<slot, size_t{1} << slot_bits> slots_{};
};

}  // namespace marlkit::qs
