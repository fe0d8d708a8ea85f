// The instruction forms as a tree of tokens, so that a statement is matched in one pass: from the
// mnemonic's node, each token leads on to one node, and the end of the text to the forms that fit.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "assembler/config/rx/instruction_forms.h"
#include "assembler/config/rx/tokens.h"

namespace marlkit::qs {

// A form, spelled with one mnemonic and one choice among its suffixes and optional parts.
struct form_match {
  static constexpr uint8_t left_out = 0;

  const instruction_form* form = nullptr;
  // For each operand: which token of the statement it is. The mnemonic is token 0.
  std::array<uint8_t, form_operand_count> token_of{};
  uint8_t op = 0;
  uint8_t size_code = 0;
  uint8_t scale = 0;  // displacements count in units of 2^scale bytes
};

struct form_node {
  static constexpr uint16_t none = 0;

  std::array<uint16_t, operand_token_kinds> next{};
  std::vector<form_match> matches;  // if the statement may end here; in the table's order

  uint16_t after(token_kind kind) const {
    const auto index = static_cast<size_t>(kind);
    return index < next.size() ? next[index] : none;
  }
  bool accepts(token_kind kind) const {
    return kind == token_kind::end ? !matches.empty() : after(kind) != none;
  }
};

class form_index {
 public:
  // No form has more tokens, counting its mnemonic and the end.
  static constexpr size_t max_tokens = 12;

  form_index();

  const token_table& words() const { return words_; }
  const form_node& node(uint16_t index) const { return nodes_[index]; }

  // The forms of a mnemonic are entered when it is first used.
  uint16_t root_of(const reserved_word& word) {
    mnemonic& known = mnemonics_[word.forms];
    return known.root != form_node::none ? known.root : plant(known);
  }
  bool has_forms(const reserved_word& word) const { return !mnemonics_[word.forms].forms.empty(); }
  std::string_view name_of(const reserved_word& word) const { return mnemonics_[word.forms].name; }

 private:
  struct mnemonic {
    std::string_view name;
    std::vector<form_match> forms;
    uint16_t root = form_node::none;
  };

  mnemonic& enter_mnemonic(std::string_view name);
  uint16_t plant(mnemonic& known);
  void add_spellings(uint16_t from, uint8_t token, std::string_view syntax, form_match match);
  uint16_t child(uint16_t parent, token_kind kind);

  token_table words_;
  std::vector<mnemonic> mnemonics_;
  std::vector<form_node> nodes_{1};
};

}  // namespace marlkit::qs
