#include "assembler/config/rx/instruction_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/config/rx/form_index.h"
#include "assembler/config/rx/insn_image.h"
#include "objfile/rx/cpu_names.h"
#include "opcodes/rx_printer.h"
#include "support/ascii.h"

namespace marlkit::qs {
namespace {

// The operands that each form is encoded with: distinct, not zero, and small enough for the
// narrowest field of each kind (r0 to r7 in the short forms, three bits of a bit number).
constexpr uint64_t source_register = 1;
constexpr uint64_t second_register = 2;
constexpr uint64_t destination_register = 3;
constexpr uint64_t index_register = 4;
constexpr uint64_t base_register = 5;
// One of the first 16 where a form holds no other, and past them elsewhere, so that its fifth bit
// is seen too.
constexpr uint64_t low_control_register = 10;  // isp
constexpr uint64_t control_register = 25;      // bbpc
constexpr uint64_t status_flag = 8;            // i
constexpr int64_t immediate = 6;
// In units of the operand's size, which the decoder multiplies out.
constexpr std::array<int64_t, 2> displacement_units = {3, 7};  // dsp, dsp2

uint64_t operand_value(const instruction_form& form, form_value source) {
  switch (source) {
    case form_value::Rs: return source_register;
    case form_value::Rt: return second_register;
    case form_value::Rd: return destination_register;
    case form_value::Ri: return index_register;
    case form_value::Rb: return base_register;
    case form_value::CR:
      return form.guard == form_guard::low_control ? low_control_register : control_register;
    case form_value::flag: return status_flag;
    case form_value::imm: return immediate;
    default: return 0;
  }
}

// The bytes of one form with those operands, how many of them there are, and the immediate as
// the decoder should print it, when the form holds one.
struct sample {
  std::array<uint8_t, rx_max_insn_size> bytes{};
  int size = 0;
  std::array<bool, form_operand_count> encoded{};
  int64_t printed_immediate = immediate;
};

// A byte of units after what is there, or five bits of them in the opcode.
void put_displacement(sample& out, const encoding_step& step) {
  const int64_t units = displacement_units[step.source == form_value::dsp2 ? 1 : 0];
  uint8_t* opcode = out.bytes.data();
  switch (step.kind) {
    case step_kind::displacement:
      set_opcode_bits(opcode, step.position, 2, 1);  // one byte
      out.bytes[out.size++] = static_cast<uint8_t>(units);
      break;
    case step_kind::short_displacement:
      set_opcode_bits(opcode, 5, 4, units / 2);
      set_opcode_bits(opcode, 12, 1, units % 2);
      break;
    default:
      set_opcode_bits(opcode, 8, 1, units / 16);
      set_opcode_bits(opcode, 12, 4, units % 16);
      break;
  }
}

void append(sample& out, int64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.bytes[out.size++] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
}

sample encode(const form_match& match, uint16_t condition) {
  const instruction_form& form = *match.form;
  sample out;
  std::ranges::copy(form.base.bytes, out.bytes.begin());
  out.size = form.base.count;
  uint8_t* opcode = out.bytes.data();
  for (const encoding_step& step : form.steps) {
    const auto operand = static_cast<size_t>(step.source);
    if (operand < form_operand_count)
      out.encoded[operand] = true;
    switch (step.kind) {
      case step_kind::field: {
        uint64_t value = operand_value(form, step.source);
        if (step.source == form_value::op)
          value = match.op;
        else if (step.source == form_value::cond)
          value = condition;
        else if (step.source == form_value::size)
          value = match.size_code;
        set_opcode_bits(opcode, step.position, step.width, value);
        break;
      }
      case step_kind::control_register:
        set_opcode_bits(opcode, step.position, 1, operand_value(form, form_value::CR) / 16);
        set_opcode_bits(opcode, 20, 4, operand_value(form, form_value::CR) % 16);
        break;
      // A length code of 0 means four bytes.
      case step_kind::immediate: append(out, immediate, 4); break;
      case step_kind::negated_immediate:
        out.printed_immediate = -immediate;
        append(out, -immediate, 4);
        break;
      case step_kind::inverted_immediate:
        out.printed_immediate = ~immediate;
        append(out, ~immediate, 4);
        break;
      case step_kind::unsigned_operand:
      case step_kind::signed_operand: append(out, immediate, step.width); break;
      case step_kind::marked_byte: append(out, immediate, 1); break;
      case step_kind::frame_size:
        out.printed_immediate = 4 * immediate;
        append(out, immediate, 1);
        break;
      case step_kind::rounding_shift:
        out.printed_immediate = 2;
        set_opcode_bits(opcode, step.position, 1, 1);
        break;
      case step_kind::displacement:
      case step_kind::short_displacement:
      case step_kind::short_store_offset: put_displacement(out, step); break;
      case step_kind::distance: out.size += step.width; break;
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

std::string_view control_register_name(uint64_t number) {
  for (const rx_numbered_name& named : rx_control_registers)
    if (named.number == number)
      return named.name;
  return {};
}

std::string_view flag_name(uint64_t number) {
  for (const rx_flag& flag : rx_flags)
    if (flag.number == number)
      return flag.name;
  return {};
}

// The operands that the form's syntax names and its encoding holds, in the order of the syntax, as
// the decoder prints them: a displacement in bytes, of the size that the statement is written with.
std::vector<std::string> expected_operands(const form_match& match, const sample& insn) {
  const instruction_form& form = *match.form;
  std::vector<std::string> out;
  const std::string_view syntax = form.syntax;
  for (size_t at = 0; at < syntax.size();) {
    const size_t end = syntax.find_first_of(" ,[]-+.?#", at);
    const std::string_view word = syntax.substr(at, end == syntax.npos ? end : end - at);
    at = end == syntax.npos ? syntax.size() : std::max(end + 1, at + word.size());
    auto is = [&](form_value value) { return insn.encoded[static_cast<size_t>(value)]; };
    if ((word == "Rs" && is(form_value::Rs)) || (word == "Rt" && is(form_value::Rt)) ||
        (word == "Rd" && is(form_value::Rd)) || (word == "Ri" && is(form_value::Ri)) ||
        (word == "Rb" && is(form_value::Rb))) {
      const form_value value = word == "Rs"   ? form_value::Rs
                               : word == "Rt" ? form_value::Rt
                               : word == "Rd" ? form_value::Rd
                               : word == "Ri" ? form_value::Ri
                                              : form_value::Rb;
      out.emplace_back(rx_general_register_names[operand_value(form, value)]);
    } else if (word == "CR" && is(form_value::CR)) {
      out.emplace_back(control_register_name(operand_value(form, form_value::CR)));
    } else if (word == "flag" && is(form_value::flag)) {
      out.emplace_back(flag_name(status_flag));
    } else if ((word == "dsp" && is(form_value::dsp)) || (word == "dsp2" && is(form_value::dsp2))) {
      const int64_t units = displacement_units[word == "dsp2" ? 1 : 0];
      out.push_back(std::to_string(units << match.scale));
    } else if (word == "imm" && is(form_value::imm)) {
      out.push_back("#" + std::to_string(insn.printed_immediate));
    }
  }
  return out;
}

struct decoded {
  std::string mnemonic;
  std::string text;
  int length = 0;
};

decoded decode(const sample& insn) {
  disasm_context context;
  context.buffer = byte_span(insn.bytes.data(), insn.bytes.size());
  decoded out;
  out.length = print_insn_rx(0, context);
  out.text = context.text;
  out.mnemonic = context.text.substr(0, context.text.find_first_of("\t .#"));
  return out;
}

// The operands of the decoder's text that name a register, a flag, an immediate or a
// displacement, in order. Size suffixes and branch targets are left out.
std::vector<std::string> printed_operands(std::string_view text) {
  std::vector<std::string> out;
  const size_t blank = text.find_first_of("\t ");
  if (blank == text.npos)
    return out;
  for (size_t at = blank + 1; at < text.size();) {
    const size_t start = text.find_first_not_of(" \t,[]+-.", at);
    if (start == text.npos)
      break;
    // An immediate's minus sign is its own; a register's is that of a range or a decrement.
    size_t end = text.find_first_of(" ,[]+-.", start + (text[start] == '#' ? 2 : 1));
    end = end == text.npos ? text.size() : end;
    const std::string_view word = text.substr(start, end - start);
    const bool suffix = start > 0 && text[start - 1] == '.';
    const bool number = is_digit(word.front()) && (end == text.size() || text[end] != '[');
    if (!suffix && !number)
      out.emplace_back(word);
    at = end;
  }
  return out;
}

// The size suffixes of the decoder's text, in order.
std::vector<std::string> printed_suffixes(std::string_view text) {
  std::vector<std::string> out;
  for (size_t dot = text.find('.'); dot != text.npos; dot = text.find('.', dot + 1)) {
    size_t end = dot + 1;
    while (end < text.size() && is_alnum(text[end]))
      ++end;
    out.emplace_back(text.substr(dot, end - dot));
  }
  return out;
}

std::string_view suffix_name(token_kind kind) {
  for (size_t size = 0; size < rx_size_suffix_names.size(); ++size) {
    if (size_suffix_token(static_cast<rx_size_suffix>(size)) == kind)
      return rx_size_suffix_names[size];
  }
  return {};
}

// A statement as the form index reads it, and the suffixes that it is written with.
struct spelling {
  form_match match;
  std::vector<std::string> suffixes;
};

// Every way from `node` to the end of a statement.
void collect_spellings(const form_index& index, uint16_t node, std::vector<std::string>& suffixes,
                       std::vector<spelling>& out) {
  const form_node& here = index.node(node);
  for (const form_match& match : here.matches)
    out.push_back({match, suffixes});
  for (size_t kind = 0; kind < operand_token_kinds; ++kind) {
    if (here.next[kind] == form_node::none)
      continue;
    const std::string_view suffix = suffix_name(static_cast<token_kind>(kind));
    if (!suffix.empty())
      suffixes.emplace_back(suffix);
    collect_spellings(index, here.next[kind], suffixes, out);
    if (!suffix.empty())
      suffixes.pop_back();
  }
}

void check_form(const spelling& statement, std::string_view mnemonic, uint16_t condition) {
  const instruction_form& form = *statement.match.form;
  const sample insn = encode(statement.match, condition);
  const decoded got = decode(insn);
  std::string where =
      std::string(mnemonic) + " " + std::string(form.syntax) + " as " + std::string(mnemonic);
  for (const std::string& suffix : statement.suffixes)
    where += suffix;
  EXPECT_EQ(got.mnemonic, printed_mnemonic(mnemonic, form)) << where;
  EXPECT_EQ(got.length, insn.size) << where;
  std::vector<std::string> expected = expected_operands(statement.match, insn);
  // The short form of adding a constant to a register is the three-operand one with the
  // destination as its source too, and the decoder shows it so.
  if (form.base.bytes[0] == 0x70 && form.syntax == "#imm, Rd")
    expected.push_back(expected.back());
  EXPECT_EQ(printed_operands(got.text), expected) << where << " decodes as " << got.text;
  // Where the form allows suffixes and the statement writes them all, they are printed as written.
  const auto allowed = static_cast<size_t>(std::ranges::count(form.syntax, '.'));
  if (allowed != 0 && statement.suffixes.size() == allowed) {
    EXPECT_EQ(printed_suffixes(got.text), statement.suffixes)
        << where << " decodes as " << got.text;
  }
}

// Each form is reached through the form index by a statement of each of its mnemonics, and each way
// to write it decodes as that mnemonic, those operands and the suffixes that the statement has.
TEST(instruction_forms, decode_as_each_way_that_they_are_written) {
  form_index index;
  int checked = 0;
  for (const instruction_form& form : instruction_forms()) {
    for (std::string_view list = form.mnemonics; !list.empty();) {
      const size_t blank = list.find(' ');
      const std::string_view entry = list.substr(0, blank);
      list = blank == list.npos ? std::string_view{} : list.substr(blank + 1);
      const size_t equals = entry.find('=');
      const std::string_view name = entry.substr(0, equals);
      const uint64_t op =
          equals == entry.npos ? 0 : parse_unsigned(entry.substr(equals + 1), 10).value;

      const reserved_word* word = index.words().find(word_key(name));
      ASSERT_NE(word, nullptr) << name;
      std::vector<std::string> suffixes;
      std::vector<spelling> all;
      collect_spellings(index, index.root_of(*word), suffixes, all);
      std::vector<spelling> statements;
      std::ranges::copy_if(all, std::back_inserter(statements), [&](const spelling& statement) {
        return statement.match.form == &form && statement.match.op == op;
      });
      EXPECT_FALSE(statements.empty()) << "no statement is read as " << name << " " << form.syntax;
      if (form.base.count == 0)
        continue;  // a refusal

      for (const spelling& statement : statements) {
        if (!name.ends_with("cnd")) {
          check_form(statement, name, 0);
          ++checked;
          continue;
        }
        for (const rx_condition& condition : rx_conditions) {
          if (!condition.in_mnemonics ||
              (form.guard == form_guard::eq_or_ne && condition.number > 1))
            continue;
          const std::string with_condition =
              std::string(name.substr(0, name.size() - 3)) + std::string(condition.name);
          check_form(statement, with_condition, condition.number);
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 200);
}

}  // namespace
}  // namespace marlkit::qs
