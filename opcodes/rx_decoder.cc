#include "opcodes/rx_decoder.h"

#include <array>
#include <bit>

#include "objfile/rx/branch_forms.h"
#include "objfile/rx/cpu_names.h"
#include "opcodes/rx_encodings.h"
#include "support/bytes.h"

namespace marlkit {
namespace {

// By the code in a size field: the sizes of a rule, which extends a byte and a word in its own way.
constexpr auto sizes_by_code(rx_operand_size byte, rx_operand_size word) {
  std::array<rx_operand_size, rx_sizes_by_code.size()> sizes{};
  for (size_t code = 0; code < sizes.size(); ++code) {
    switch (rx_sizes_by_code[code]) {
      case rx_size_suffix::b: sizes[code] = byte; break;
      case rx_size_suffix::w: sizes[code] = word; break;
      case rx_size_suffix::l: sizes[code] = RX_SIZE_LONG; break;
      case rx_size_suffix::uw: sizes[code] = RX_SIZE_UWORD; break;
      default: break;
    }
  }
  return sizes;
}

constexpr auto bwl = sizes_by_code(RX_SIZE_BYTE, RX_SIZE_WORD);
// Also the sizes of a memory operand that names its own.
constexpr auto sbwl = sizes_by_code(RX_SIZE_SBYTE, RX_SIZE_SWORD);
constexpr auto ubwl = sizes_by_code(RX_SIZE_UBYTE, RX_SIZE_UWORD);

// Displacements count in units of the operand's size.
constexpr uint32_t PSCALE[] = {4, 1, 1, 1, 2, 2, 2, 3, 4};
// A flag's bit in the status word, by the field of SETPSW and CLRPSW. A reserved field reads as 0.
constexpr auto flagmap = [] {
  std::array<int32_t, 16> bits{};
  for (const rx_flag& flag : rx_flags)
    bits[flag.number] = flag.bit;
  return bits;
}();
constexpr uint32_t immediate_lengths[] = {4, 1, 2, 3};

// The other addressing modes give the length of the displacement.
constexpr uint32_t register_addressing = 3;

class instruction_reader {
 public:
  instruction_reader(uint32_t pc, byte_span bytes, rx_decoded_insn& insn)
      : pc_(pc), bytes_(bytes), insn_(insn) {}

  void decode() {
    pull_opcode_byte();
    for (const rx_encoding& encoding : rx_encodings_for(static_cast<uint8_t>(opcode_ >> 24))) {
      if (accept(encoding)) {
        describe(encoding);
        read_operands(encoding);
        return;
      }
    }
  }

 private:
  // The byte at the count so far, which the caller then counts.
  uint32_t next_byte() const {
    const auto index = static_cast<size_t>(insn_.byte_count);
    return index < bytes_.size() ? bytes_[index] : 0;
  }

  void pull_opcode_byte() {
    opcode_ |= next_byte() << (8 * (rx_max_opcode_bytes - insn_.byte_count - 1));
    ++insn_.byte_count;
  }

  // A further byte is pulled only while those before it match.
  bool accept(const rx_encoding& encoding) {
    while (encoding.matches(opcode_, insn_.byte_count)) {
      if (insn_.byte_count >= encoding.opcode_bytes)
        return true;
      pull_opcode_byte();
    }
    return false;
  }

  // Nearly every field is one run of bits, which a shift takes out at once.
  uint32_t field(uint32_t mask) const {
    if (mask == 0)
      return 0;
    const int shift = std::countr_zero(mask);
    const uint32_t run = mask >> shift;
    if ((run & (run + 1)) == 0)
      return (opcode_ & mask) >> shift;
    uint32_t value = 0;
    for (uint32_t weight = 1; mask != 0; weight <<= 1) {
      const uint32_t lowest_bit = mask & -mask;
      value |= (opcode_ & lowest_bit) != 0 ? weight : 0;
      mask ^= lowest_bit;
    }
    return value;
  }

  rx_operand_size operation_size(const rx_encoding& encoding) const {
    switch (encoding.size_rule) {
      case rx_size_rule::always_byte: return RX_SIZE_BYTE;
      case rx_size_rule::bwl: return bwl[field(encoding.size_field)];
      case rx_size_rule::sbwl: return sbwl[field(encoding.size_field)];
      case rx_size_rule::ubwl: return ubwl[field(encoding.size_field)];
      default: return RX_SIZE_LONG;
    }
  }

  void describe(const rx_encoding& encoding) {
    insn_.operation = encoding.operation;
    insn_.syntax_template = encoding.syntax_template;
    insn_.size = operation_size(encoding);
    insn_.flags_cleared = encoding.flags_cleared;
    insn_.flags_set = encoding.flags_set;
    insn_.flags_from_result = encoding.flags_from_result;
  }

  // After the opcode come the source's displacement, the destination's, and last an immediate.
  void read_operands(const rx_encoding& encoding) {
    for (size_t i = insn_.operands.size(); i-- > 0;) {
      rx_insn_operand& operand = insn_.operands[i];
      operand.kind = encoding.operands[i].kind;
      operand.size = insn_.size;
      if (operand.kind != RX_OPERAND_NONE && operand.kind != RX_OPERAND_IMMEDIATE)
        read_location(encoding, encoding.operands[i], operand);
    }
    for (size_t i = 0; i < insn_.operands.size(); ++i) {
      if (insn_.operands[i].kind == RX_OPERAND_IMMEDIATE)
        insn_.operands[i].addend = static_cast<int32_t>(read_value(encoding.operands[i]));
    }
  }

  void read_location(const rx_encoding& encoding, const rx_operand_rule& rule,
                     rx_insn_operand& operand) {
    operand.reg = static_cast<int32_t>(field(rule.field)) + rule.constant;
    const uint32_t second = field(rule.second_field);
    switch (rule.form) {
      case rx_operand_form::flag: operand.reg = flagmap[operand.reg]; break;
      case rx_operand_form::short_indirect:
        operand.addend = static_cast<int32_t>(second * PSCALE[operand.size]);
        break;
      case rx_operand_form::memory: rx_disp(operand, second); break;
      case rx_operand_form::unsigned_byte:
        operand.size = second == register_addressing ? RX_SIZE_LONG : RX_SIZE_UBYTE;
        rx_disp(operand, second);
        break;
      case rx_operand_form::extended_memory:
        operand.size = sbwl[field(encoding.memex_field)];
        rx_disp(operand, second);
        break;
      default: break;
    }
  }

  uint32_t read_value(const rx_operand_rule& rule) {
    const uint32_t number = field(rule.field) + static_cast<uint32_t>(rule.constant);
    switch (rule.form) {
      case rx_operand_form::short_branch:
        return pc_ + rx_short_distance_of(static_cast<uint8_t>(number));
      case rx_operand_form::signed_immediate: return signed_immediate(immediate_lengths[number]);
      case rx_operand_form::unsigned_immediate: return immediate(number);
      case rx_operand_form::stack_distance: return immediate(number) * PSCALE[RX_SIZE_LONG];
      case rx_operand_form::branch_target: return pc_ + signed_immediate(number);
      default: return number;
    }
  }

  void rx_disp(rx_insn_operand& operand, uint32_t addressing) {
    if (addressing == register_addressing)
      operand.kind = RX_OPERAND_REGISTER;
    else
      operand.addend = static_cast<int32_t>(immediate(addressing) * PSCALE[operand.size]);
  }

  // Instructions are little-endian whatever the byte order of data.
  uint32_t immediate(uint32_t length) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < length; ++i, ++insn_.byte_count)
      value |= next_byte() << (8 * i);
    return value;
  }

  uint32_t signed_immediate(uint32_t length) {
    return static_cast<uint32_t>(sign_extend(immediate(length), 8 * length));
  }

  uint32_t pc_;
  byte_span bytes_;
  rx_decoded_insn& insn_;
  uint32_t opcode_ = 0;
};

}  // namespace

rx_decoded_insn rx_decode_opcode(uint64_t pc, byte_span bytes) {
  rx_decoded_insn insn;
  instruction_reader(static_cast<uint32_t>(pc), bytes, insn).decode();
  return insn;
}

}  // namespace marlkit
