// The table of RX instruction encodings and the notation that it is written in. The decoder is its
// only reader.
//
// An encoding begins with the bit pattern of its opcode bytes. Digits must match; the bits marked
// with one letter form a field, most significant first. Operands name their fields by letter, but
// these letters always mean the same:
//   a  addressing mode: [Rn], an 8-bit or a 16-bit displacement, or the register itself
//   l  length of an immediate: 4, 1, 2 or 3 bytes
//   m  size and extension of a memory operand
//   z  operation size: byte, word or long; a two-bit field of 3 does not match
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string_view>

#include "opcodes/rx_decoder.h"

namespace marlkit {

// Opcode bytes are gathered in one word, the first byte in its top bits. A field is a mask of it.
inline constexpr int rx_max_opcode_bytes = 4;

constexpr uint32_t rx_pattern_bits(std::string_view pattern, char mark) {
  uint32_t mask = 0;
  uint32_t bit = uint32_t{1} << 31;
  for (char c : pattern) {
    if (c == ' ')
      continue;
    if (c == mark)
      mask |= bit;
    bit >>= 1;
  }
  return mask;
}

enum class rx_operand_form : uint8_t {
  none,
  plain,            // the field plus a constant is the operand's number or value
  flag,             // the field selects a flag of the status word
  short_branch,     // the field is a distance within rx_short_branch_reach
  short_indirect,   // the second field is the displacement
  memory,           // the second field is the addressing mode
  unsigned_byte,    // memory read as an unsigned byte, or a whole register
  extended_memory,  // memory of the size that the second opcode byte names
  signed_immediate,
  unsigned_immediate,
  stack_distance,  // a byte that counts long words
  branch_target,
};

struct rx_operand_rule {
  rx_operand_form form = rx_operand_form::none;
  rx_operand_kind kind = RX_OPERAND_NONE;
  char letter = 0;
  char second_letter = 0;
  int32_t constant = 0;  // added to the field
  uint32_t field = 0;
  uint32_t second_field = 0;
};

// How the size field is read.
enum class rx_size_rule : uint8_t { always_long, always_byte, bwl, sbwl, ubwl };

struct rx_encoding {
  constexpr rx_encoding(std::string_view pattern, std::string_view syntax, rx_operation_id id,
                        std::array<rx_operand_rule, 3> rules = {}, std::string_view flags = "----",
                        rx_size_rule sizing = rx_size_rule::always_long)
      : fixed_mask(rx_pattern_bits(pattern, '0') | rx_pattern_bits(pattern, '1')),
        fixed_bits(rx_pattern_bits(pattern, '1')),
        size_field(rx_pattern_bits(pattern, 'z')),
        memex_field(rx_pattern_bits(pattern, 'm')),
        opcode_bytes(static_cast<uint8_t>((pattern.size() + 1) / sizeof "0000 0000")),
        operation(id),
        size_rule(sizing),
        syntax_template(syntax),
        operands(rules) {
    for (rx_operand_rule& rule : operands) {
      rule.field = rx_pattern_bits(pattern, rule.letter);
      rule.second_field = rx_pattern_bits(pattern, rule.second_letter);
    }
    has_reserved_size = std::popcount(size_field) == 2;
    store_flags(flags);
  }

  // Whether the first `count` bytes of `opcode` could begin this instruction.
  constexpr bool matches(uint32_t opcode, int count) const {
    const uint32_t known = ~uint32_t{0} << (8 * (rx_max_opcode_bytes - count));
    const bool reserved_size = has_reserved_size && (opcode & known & size_field) == size_field;
    return ((opcode ^ fixed_bits) & fixed_mask & known) == 0 && !reserved_size;
  }

  uint32_t fixed_mask;
  uint32_t fixed_bits;
  uint32_t size_field;
  uint32_t memex_field;
  bool has_reserved_size = false;
  uint8_t opcode_bytes;
  rx_operation_id operation;
  rx_size_rule size_rule;
  uint8_t flags_cleared = 0;
  uint8_t flags_set = 0;
  uint8_t flags_from_result = 0;
  std::string_view syntax_template;
  std::array<rx_operand_rule, 3> operands;

 private:
  // The text gives the effect on O, S, Z and C: '-' none, a digit that value, a letter the result.
  constexpr void store_flags(std::string_view text) {
    uint8_t bit = 8;
    for (char effect : text) {
      if (effect == '1') {
        flags_set |= bit;
      } else if (effect == '0') {
        flags_cleared |= bit;
      } else if (effect != '-' && effect != '?') {
        flags_cleared |= bit;
        flags_from_result |= bit;
      }
      bit >>= 1;
    }
  }
};

// A run of the table that holds every encoding with this first byte. The first that matches wins.
std::span<const rx_encoding> rx_encodings_for(uint8_t first_byte);

}  // namespace marlkit
