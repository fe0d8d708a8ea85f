/*
 * Builds the lookup table through which the scanner recognises registers, flags and size suffixes,
 * and gives token kinds their names for messages. The constructor passes each word of the RX name
 * lists to `add`, which places it by its packed key.
 */
#include "assembler/config/rx/tokens.h"

#include <algorithm>

#include "objfile/rx/cpu_names.h"

namespace marlkit::qs {
namespace {

constexpr std::string_view token_names[] = {
#define QS_TOKEN_NAME(name, text) text,
    QS_OPERAND_TOKENS(QS_TOKEN_NAME)
#undef QS_TOKEN_NAME
};
static_assert(std::size(token_names) == operand_token_kinds);

constexpr std::pair<rx_size_suffix, token_kind> size_suffixes[] = {
    {rx_size_suffix::s, token_kind::dot_s},  {rx_size_suffix::b, token_kind::dot_b},
    {rx_size_suffix::w, token_kind::dot_w},  {rx_size_suffix::l, token_kind::dot_l},
    {rx_size_suffix::a, token_kind::dot_a},  {rx_size_suffix::ub, token_kind::dot_ub},
    {rx_size_suffix::uw, token_kind::dot_uw}};

}  // namespace

// `other_character` and `mnemonic` have no entry in the array, so they must not be passed.
std::string_view token_name(token_kind kind) {
  return token_names[static_cast<size_t>(kind)];
}

token_kind size_suffix_token(rx_size_suffix suffix) {
  // The result is dereferenced without a check, so a new suffix needs a row in `size_suffixes`.
  return std::ranges::find(size_suffixes, suffix, &std::pair<rx_size_suffix, token_kind>::first)
      ->second;
}

token_table::token_table() {
  for (size_t number = 0; number < rx_general_register_names.size(); ++number)
    add(rx_general_register_names[number], {token_kind::reg, static_cast<uint16_t>(number)});
  for (const auto& [name, number] : rx_control_registers)
    add(name, {token_kind::creg, number});
  for (const rx_flag& flag : rx_flags)
    add(flag.name, {token_kind::flag, flag.number});
  for (const auto& [suffix, kind] : size_suffixes)
    add(rx_size_suffix_name(suffix), {kind});
}

void token_table::add(std::string_view word, reserved_word meaning) {
  // `slot_of` gives the word's own slot or the first empty one, so adding a word again replaces
  // its meaning. At least one slot must stay empty, or the search for an unknown word would not
  // end.
  const word_key key(word);
  slots_[slot_of(key)] = {key, meaning};
}

}  // namespace marlkit::qs
