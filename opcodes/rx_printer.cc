/*
 * Turns one RX instruction into text by walking its syntax template. print_insn_rx fetches and
 * decodes the bytes and checks that all of them were there; only then does a template_printer
 * append to the context's text, replacing each escape by an operand or a size suffix. Names come
 * from tables built at compile time and indexed by the numbers that the decoder stores, so both
 * must keep to the same numbering.
 */
#include "opcodes/rx_printer.h"

#include <algorithm>
#include <array>

#include "objfile/rx/cpu_names.h"
#include "opcodes/rx_decoder.h"
#include "support/format.h"

namespace marlkit {
namespace {

constexpr int raw_bytes_per_line = 10;
constexpr int32_t largest_decimal_immediate = 999;

// Reserved control registers and flags have no name. The decoder numbers control registers after
// the general ones.
constexpr auto register_names = [] {
  // A slot that neither loop source fills stays an empty view, so its register prints as nothing.
  std::array<std::string_view, rx_first_control_register + 32> names{};
  std::ranges::copy(rx_general_register_names, names.begin());
  for (const rx_numbered_name& control : rx_control_registers)
    names[rx_first_control_register + control.number] = control.name;
  return names;
}();

constexpr auto condition_names = [] {
  std::array<std::string_view, 16> names{};
  for (const rx_condition& condition : rx_conditions)
    names[condition.number] = condition.name;
  return names;
}();

// The decoder numbers a flag by its bit in the status word.
constexpr auto flag_names = [] {
  std::array<std::string_view, 32> names{};
  for (const rx_flag& flag : rx_flags)
    names[flag.bit] = flag.name;
  return names;
}();

// By size code: the suffix of a memory operand, and that of a mnemonic, which does not say whether
// the sign is extended.
struct size_suffixes {
  rx_operand_size size;
  rx_size_suffix of_operand;
  rx_size_suffix of_mnemonic;
};

using suffix = rx_size_suffix;
constexpr size_suffixes suffixes_by_size[] = {
    {RX_SIZE_BYTE, suffix::b, suffix::b},   {RX_SIZE_UBYTE, suffix::ub, suffix::b},
    {RX_SIZE_SBYTE, suffix::b, suffix::b},  {RX_SIZE_WORD, suffix::w, suffix::w},
    {RX_SIZE_UWORD, suffix::uw, suffix::w}, {RX_SIZE_SWORD, suffix::w, suffix::w},
    {RX_SIZE_TRIPLE, suffix::a, suffix::a}, {RX_SIZE_LONG, suffix::l, suffix::l}};

// RX_SIZE_ANY has no suffix.
constexpr auto names_by_size(rx_size_suffix size_suffixes::*column) {
  // RX_SIZE_LONG has to stay the highest size code in the rows, since it sets the length of the
  // array.
  std::array<std::string_view, RX_SIZE_LONG + 1> names{};
  for (const size_suffixes& row : suffixes_by_size)
    names[row.size] = rx_size_suffix_name(row.*column);
  return names;
}

// An RX_SIZE_UWORD operand thus gets the suffix uw from this table, but w from the one for
// mnemonics.
constexpr auto size_names = names_by_size(&size_suffixes::of_operand);
constexpr auto opsize_names = names_by_size(&size_suffixes::of_mnemonic);

class template_printer {
 public:
  template_printer(const rx_decoded_insn& insn, disasm_context& context)
      : insn_(insn), context_(context), out_(context.text), rest_(insn.syntax_template) {}

  void print() {
    while (!rest_.empty()) {
      if (accept('%'))
        print_escape();
      else
        out_ += take();
    }
  }

 private:
  // Needs a non-empty rest_. print checks that, while print_escape relies on the template not
  // ending inside an escape.
  char take() {
    const char c = rest_.front();
    rest_.remove_prefix(1);
    return c;
  }

  bool accept(char c) {
    const bool is_next = rest_.starts_with(c);
    if (is_next)
      rest_.remove_prefix(1);
    return is_next;
  }

  void print_escape() {
    // Modifiers are recognised in this order only. For "%x1" the first test fails, the second
    // consumes the x, the third fails, and take yields '1', so operand 1 is printed with as_hex
    // set.
    const bool size_only = accept('S');
    const bool as_hex = accept('x');
    const bool as_address = accept('a');
    const char conversion = take();
    if (conversion == '%')
      out_ += '%';
    else if (conversion == 's')
      out_ += opsize_names[insn_.size];
    // "%%" and "%s" are complete by now; only a digit goes on to an operand.
    if (conversion < '0' || conversion > '2')
      return;

    // An immediate printed as an address is sign-extended first: -16 becomes 0xfffffffffffffff0.
    const rx_insn_operand& operand = insn_.operands[conversion - '0'];
    if (size_only)
      out_ += operand.kind == RX_OPERAND_INDIRECT ? size_names[operand.size] : "";
    else if (operand.kind != RX_OPERAND_IMMEDIATE)
      print_location(operand);
    else if (as_address)
      context_.print_address(static_cast<uint64_t>(int64_t{operand.addend}));
    else
      print_immediate(operand.addend, as_hex);
  }

  void print_immediate(int32_t value, bool as_hex) {
    const bool is_small = value >= -largest_decimal_immediate && value <= largest_decimal_immediate;
    // Zero is "0" even where hexadecimal is asked for. Otherwise 999 stays decimal, while 1000
    // becomes 0x3e8 and -1000 its 32-bit two's complement, 0xfffffc18.
    if (value == 0 || (is_small && !as_hex)) {
      append_decimal(out_, value);
    } else {
      out_ += "0x";
      append_hex(out_, static_cast<uint32_t>(value));
    }
  }

  // The kind decides which name table reg indexes. Immediates don't come here, as print_escape
  // handles them.
  void print_location(const rx_insn_operand& operand) {
    switch (operand.kind) {
      case RX_OPERAND_REGISTER: out_ += register_names[operand.reg]; break;
      case RX_OPERAND_INDIRECT:
        // A zero displacement is left out, so only the bracketed register remains; 4 is written
        // directly before the bracket.
        if (operand.addend != 0)
          append_decimal(out_, operand.addend);
        print_register("[", operand.reg, "]");
        break;
      case RX_OPERAND_POSTINC: print_register("[", operand.reg, "+]"); break;
      case RX_OPERAND_PREDEC: print_register("[-", operand.reg, "]"); break;
      case RX_OPERAND_CONDITION: out_ += condition_names[operand.reg]; break;
      case RX_OPERAND_FLAG: out_ += flag_names[operand.reg]; break;
      default: out_ += "[???]";
    }
  }

  void print_register(std::string_view before, int32_t number, std::string_view after) {
    out_ += before;
    out_ += register_names[number];
    out_ += after;
  }

  const rx_decoded_insn& insn_;
  disasm_context& context_;
  std::string& out_;
  // The part of the template still to be printed; take and accept shorten it from the front.
  std::string_view rest_;
};

}  // namespace

int print_insn_rx(uint64_t address, disasm_context& context) {
  const byte_span bytes = context.bytes_from(address);
  const rx_decoded_insn insn = rx_decode_opcode(address, bytes);
  context.bytes_per_line = raw_bytes_per_line;
  // Checked before printing, so that a truncated instruction leaves no operands in the text. With
  // 2 bytes available at 0x100 and a byte_count of 3, the error names 0x102, the first address
  // that could not be read.
  if (static_cast<size_t>(insn.byte_count) > bytes.size()) {
    context.memory_error(out_of_bounds_status, address + bytes.size());
    return -1;
  }
  template_printer(insn, context).print();
  return insn.byte_count;
}

}  // namespace marlkit
