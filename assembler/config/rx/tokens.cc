#include "assembler/config/rx/tokens.h"

namespace marlkit::qs {
namespace {

constexpr std::array<std::string_view, operand_token_kinds> token_names = {
    "end of input", "REG",    "FLAG",   "CREG", "EXPR", "DOT_S", "DOT_B", "DOT_W", "DOT_L",
    "DOT_A",        "DOT_UB", "DOT_UW", "'#'",  "','",  "'['",   "']'",   "'-'",   "'+'"};

constexpr uint16_t general_registers = 16;

struct numbered_word {
  std::string_view name;
  uint16_t number;
};

constexpr numbered_word control_registers[] = {
    {"psw", 0},  {"pc", 1},    {"usp", 2},    {"fpsw", 3},   {"wr", 7},
    {"bpsw", 8}, {"bpc", 9},   {"isp", 10},   {"fintv", 11}, {"intb", 12},
    {"pbp", 16}, {"pben", 17}, {"bbpsw", 24}, {"bbpc", 25}};

constexpr numbered_word flags[] = {{"c", 0}, {"z", 1}, {"s", 2}, {"o", 3}, {"i", 8}, {"u", 9}};

constexpr std::pair<std::string_view, token_kind> size_suffixes[] = {
    {".s", token_kind::dot_s},  {".b", token_kind::dot_b}, {".w", token_kind::dot_w},
    {".l", token_kind::dot_l},  {".a", token_kind::dot_a}, {".ub", token_kind::dot_ub},
    {".uw", token_kind::dot_uw}};

}  // namespace

std::string_view token_name(token_kind kind) {
  return token_names[static_cast<size_t>(kind)];
}

token_table::token_table() {
  for (uint16_t number = 0; number < general_registers; ++number)
    add('r' + std::to_string(number), {token_kind::reg, number});
  for (const auto& [name, number] : control_registers)
    add(name, {token_kind::creg, number});
  for (const auto& [name, number] : flags)
    add(name, {token_kind::flag, number});
  for (const auto& [name, kind] : size_suffixes)
    add(name, {kind});
}

void token_table::add(std::string_view word, reserved_word meaning) {
  const word_key key(word);
  slots_[slot_of(key)] = {key, meaning};
}

}  // namespace marlkit::qs
