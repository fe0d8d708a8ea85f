#include "assembler/config/rx/instruction_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "assembler/config/rx/insn_image.h"
#include "objfile/rx/cpu_names.h"
#include "opcodes/rx_printer.h"
#include "support/ascii.h"

namespace marlkit::qs {
namespace {

// The bytes of one form with every operand 0, and how many of them there are.
struct sample {
  std::array<uint8_t, rx_max_insn_size> bytes{};
  int size = 0;
};

sample encode_with_zeros(const instruction_form& form, uint64_t op, uint16_t condition) {
  sample out;
  std::ranges::copy(form.base.bytes, out.bytes.begin());
  out.size = form.base.count;
  for (const encoding_step& step : form.steps) {
    switch (step.kind) {
      case step_kind::field:
        if (step.source == form_value::op || step.source == form_value::cond)
          set_opcode_bits(out.bytes.data(), step.position, step.width,
                          step.source == form_value::op ? op : condition);
        break;
      // A length code of 0 means four bytes.
      case step_kind::immediate:
      case step_kind::negated_immediate:
      case step_kind::inverted_immediate: out.size += 4; break;
      case step_kind::unsigned_operand:
      case step_kind::signed_operand:
      case step_kind::distance: out.size += step.width; break;
      case step_kind::marked_byte:
      case step_kind::frame_size: out.size += 1; break;
      default: break;
    }
  }
  return out;
}

// Where the assembler writes one instruction in the encoding of another.
std::string printed_mnemonic(std::string_view mnemonic, const instruction_form& form) {
  const uint8_t second = form.base.bytes[1];
  if (mnemonic == "sub" && form.base.bytes[0] == 0x70)
    return "add";  // the negative is added
  if (mnemonic == "sbb" && form.base.bytes[0] == 0xfd)
    return "adc";  // the complement is added
  if ((mnemonic == "pushm" || mnemonic == "popm") && form.base.bytes[0] == 0x7e)
    return second == 0xa0 ? "push" : "pop";  // a range of one
  return std::string(mnemonic);
}

std::string disassembled_mnemonic(const sample& insn, int& length) {
  disasm_context context;
  context.buffer = byte_span(insn.bytes.data(), insn.bytes.size());
  length = print_insn_rx(0, context);
  return context.text.substr(0, context.text.find_first_of("\t .#"));
}

void check_form(const instruction_form& form, std::string_view mnemonic, uint64_t op,
                uint16_t condition) {
  const sample insn = encode_with_zeros(form, op, condition);
  int length = 0;
  const std::string printed = disassembled_mnemonic(insn, length);
  EXPECT_EQ(printed, printed_mnemonic(mnemonic, form)) << form.mnemonics << " " << form.syntax;
  EXPECT_EQ(length, insn.size) << mnemonic << " " << form.syntax;
}

TEST(instruction_forms, decode_as_the_mnemonics_that_they_encode) {
  int checked = 0;
  for (const instruction_form& form : instruction_forms()) {
    if (form.base.count == 0)
      continue;  // a refusal
    for (std::string_view list = form.mnemonics; !list.empty();) {
      const size_t blank = list.find(' ');
      const std::string_view entry = list.substr(0, blank);
      list = blank == list.npos ? std::string_view{} : list.substr(blank + 1);
      const size_t equals = entry.find('=');
      const std::string_view name = entry.substr(0, equals);
      const uint64_t op =
          equals == entry.npos ? 0 : parse_unsigned(entry.substr(equals + 1), 10).value;

      if (!name.ends_with("cnd")) {
        check_form(form, name, op, 0);
        ++checked;
        continue;
      }
      for (const rx_condition& condition : rx_conditions) {
        if (!condition.in_mnemonics || (form.guard == form_guard::eq_or_ne && condition.number > 1))
          continue;
        const std::string with_condition =
            std::string(name.substr(0, name.size() - 3)) + std::string(condition.name);
        check_form(form, with_condition, op, condition.number);
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 200);
}

}  // namespace
}  // namespace marlkit::qs
