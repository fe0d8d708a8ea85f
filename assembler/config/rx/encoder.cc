/*
 * Builds the bytes of one RX instruction from a form and the operands matched to it. `encode`
 * copies the form's base bytes, then runs its steps in order; they set bits in the opcode, append
 * operand bytes, add relaxation marks or report a bad operand. Constants are written at once,
 * while a symbolic value goes through `rx_fixup`, which leaves zero bytes and a fixup to fill
 * them. All steps work on `image_`, whose size says where the next operand byte goes, so the order
 * of the steps is the order of the operands. `suit_form` writes nothing and only tells whether the
 * operands pass the form's guard.
 */
#include "assembler/config/rx/encoder.h"

#include <array>

#include "assembler/expr/arithmetic.h"
#include "assembler/expr/ieee_float.h"
#include "objfile/rx/branch_forms.h"
#include "objfile/rx/relocation_codes.h"
#include "objfile/rx/relocation_types.h"

namespace marlkit::qs {
namespace {

// Negative on purpose: as an unsigned number it exceeds any length field, so `rx_field` reports it
// too.
constexpr int64_t no_length_code = -1;

// By the operand's size in bytes, then by its kind: signed, unsigned, negated, pc-relative.
constexpr auto reloc_map = [] {
  // The order must be that of `operand_kind`, whose values index the inner array.
  constexpr rx_code_roles roles[] = {rx_signed_operand, rx_unsigned_operand, rx_negated_operand,
                                     rx_branch_distance};
  std::array<std::array<reloc_code, std::size(roles)>, 5> codes{};
  for (unsigned size = 0; size < codes.size(); ++size) {
    for (size_t kind = 0; kind < std::size(roles); ++kind)
      codes[size][kind] = rx_code_for(roles[kind], size);
  }
  return codes;
}();

// The flag depends on where the length field sits in the opcode: bit 6 has its own, and every
// other position shares the second.
constexpr uint32_t link_relax_immediate(unsigned position) {
  return position == 6 ? RELAX_IMM_B0_BITS10 : RELAX_IMM_B1_BITS32;
}

constexpr uint32_t link_relax_displacement(unsigned position) {
  switch (position) {
    case 4: return RELAX_DSP_B0_BITS32;
    case 6: return RELAX_DSP_B0_BITS10;
    default: return RELAX_DSP_B1_BITS10;
  }
}

// False for a symbol or a big number, whose `add_number` alone does not give the value.
bool is_within(const expression& value, int64_t lowest, int64_t highest) {
  return value.is_constant() && value.add_number >= lowest && value.add_number <= highest;
}

bool rx_uintop(const expression& value, unsigned bits) {
  return is_within(value, 0, static_cast<int64_t>(low_bits(bits)));
}

// Whether a constant is within the reach of the branch that `form` begins with.
bool fits_distance(const expression& value, const instruction_form& form) {
  // The branch that is looked up is dereferenced unchecked, so `label_fits` may guard only forms
  // whose first byte is a branch opcode.
  return value.is_constant() &&
         rx_branch_of_opcode(form.base.bytes[0])->reach.holds(value.add_number);
}

// Big numbers, floating literals among them, are neither constant nor symbolic: their bits are
// known now and need no fixup.
bool is_symbolic(const expression& value) {
  return !value.is_constant() && value.op != EXPR_BIG;
}

// Up to 31 whole units, with registers that three bits can name.
bool has_short_address(const matched_operands& operands) {
  const expression& distance = operands[form_value::dsp];
  const unsigned scale = operands.match.scale;
  // With a scale of 2 the distance has 7 bits, so at most 127, and must be a multiple of 4: the
  // largest is 124, which is 31 units. A register that the form lacks reads as the constant 0 and
  // passes.
  return rx_uintop(distance, 5 + scale) && distance.add_number % (1 << scale) == 0 &&
         rx_uintop(operands[form_value::Rs], 3) && rx_uintop(operands[form_value::Rd], 3);
}

}  // namespace

bool matched_operands::suit_form() const {
  using enum form_value;
  const matched_operands& operands = *this;
  switch (match.form->guard) {
    case form_guard::any: return true;
    case form_guard::imm_4_bits: return rx_uintop(operands[imm], 4);
    case form_guard::imm_8_bits: return rx_uintop(operands[imm], 8);
    // A displacement of 0 is turned down here, but a short store takes it.
    case form_guard::short_displacement: return has_short_address(operands) && number(dsp) != 0;
    case form_guard::short_store: return has_short_address(operands) && rx_uintop(operands[imm], 8);
    case form_guard::one_register: return number(Rs) == number(Rt);
    case form_guard::low_control: return rx_uintop(operands[CR], 4);
    case form_guard::eq_or_ne: return condition <= 1;
    case form_guard::label_fits: return fits_distance(operands[label], *match.form);
  }
  return false;
}

const rx_insn_image& rx_encoder::encode(const matched_operands& operands) {
  const instruction_form& form = *operands.match.form;
  // This also clears the fixups and relaxation marks of the previous instruction. The size must be
  // set before the steps run, as they append behind the base bytes.
  image_ = {.size = form.base.count};
  std::ranges::copy(form.base.bytes, image_.bytes.begin());
  for (const encoding_step& step : form.steps) {
    if (step.kind == step_kind::done)
      break;
    run(step, operands);
  }
  return image_;
}

void rx_encoder::run(const encoding_step& step, const matched_operands& operands) {
  // Plain fields go first because size, op and condition have no token to look up below.
  if (step.kind == step_kind::field)
    return rx_field(field_value(step.source, operands), step.position, step.width);

  const expression& value = operands[step.source];
  const unsigned scale = operands.match.scale;
  switch (step.kind) {
    case step_kind::control_register:
      // The number has five bits, and the top one is stored apart: 26 puts 1 at `position` and 10
      // in the four bits at 20.
      rx_field(value.add_number / 16, step.position, 1);
      return rx_field(value.add_number % 16, 20, 4);
    case step_kind::displacement: return displacement(value, step.position, scale);
    case step_kind::short_displacement:
    case step_kind::short_store_offset:
      return short_displacement(step.kind, value.add_number >> scale);
    case step_kind::immediate:
    case step_kind::negated_immediate:
    case step_kind::inverted_immediate: return immediate(value, step);
    case step_kind::unsigned_operand: return rx_op(value, step.width, operand_kind::unsigned_value);
    case step_kind::signed_operand: return rx_op(value, step.width, operand_kind::signed_value);
    case step_kind::marked_byte:
      // A constant byte is final, so only a symbolic one is marked for the linker.
      if (is_symbolic(value))
        image_.link_relax |= link_relax_immediate(step.position);
      return rx_op(value, 1, operand_kind::signed_value);
    case step_kind::distance: return rx_fixup(value, step.width, operand_kind::pc_relative);
    // Only marks the instruction as a branch that may change size; it adds no bytes.
    case step_kind::relaxable:
      image_.relax.kind = rx_relax_kind::branch;
      image_.link_relax |= RELAX_BRANCH;
      return;
    case step_kind::frame_size: return rtsd_immediate(value);
    case step_kind::rounding_shift: return rounding_shift(value, step.position);
    default: return check(step, operands);
  }
}

// Takes the step kinds that `run` does not handle itself. A refusal always complains, the other
// two only when the registers break their rule, and nothing is written to the image.
void rx_encoder::check(const encoding_step& step, const matched_operands& operands) {
  const int64_t first = operands.number(form_value::Rs);
  const int64_t last = operands.number(form_value::Rt);
  if (step.kind == step_kind::refusal || (step.kind == step_kind::not_r0 && first == 0) ||
      (step.kind == step_kind::ascending && last < first))
    rx_error(step.complaint);
}

int64_t rx_encoder::field_value(form_value source, const matched_operands& operands) {
  switch (source) {
    case form_value::size: return operands.match.size_code;
    case form_value::op: return operands.match.op;
    case form_value::cond: return operands.condition;
    default: break;
  }
  // A symbol cannot go into opcode bits this way, so it is reported and 0 is used to let the
  // encoding go on.
  if (operands[source].is_constant())
    return operands.number(source);
  rx_error("constant expected");
  return 0;
}

// ---- Fields and operand bytes

void rx_encoder::rx_field(int64_t value, unsigned position, unsigned width) {
  // The cast makes a negative value huge, so one comparison catches both ends of the range. The
  // bits are set even after the message.
  if (static_cast<uint64_t>(value) > low_bits(width))
    diag_.bad("Value %d doesn't fit in unsigned %d-bit field", value, width);
  set_opcode_bits(image_.bytes.data(), position, width, static_cast<uint64_t>(value));
}

// A constant that is too large is cut without a word, so that "#~0x80" makes a byte.
void rx_encoder::rx_op(const expression& value, unsigned size, operand_kind kind) {
  if (is_symbolic(value))
    rx_fixup(value, size, kind);
  else
    image_.append(value.is_constant() ? value.add_number : bits_of_big(value, size), size);
}

void rx_encoder::rx_fixup(const expression& value, unsigned size, operand_kind kind) {
  // An operator written on the operand picks its own relocation; otherwise size and kind choose it
  // from the table.
  const reloc_code code = value.reloc_word != 0 ? static_cast<reloc_code>(value.reloc_word)
                                                : reloc_map[size][static_cast<size_t>(kind)];
  // The offset must be taken before the zero bytes are appended. A size of 0 means that the value
  // lies within the opcode, so its fixup starts at the instruction's first byte.
  image_.fixup_slots[image_.n_fixups++] = {.value = value,
                                           .offset = size == 0 ? uint8_t{0} : image_.size,
                                           .size = static_cast<uint8_t>(size),
                                           .code = code,
                                           .pcrel = kind == operand_kind::pc_relative};
  image_.append(0, size);
}

// Only a floating literal has an encoding, and only in four bytes.
int64_t rx_encoder::bits_of_big(const expression& value, unsigned size) {
  if (value.is_float() && size == ieee_single.size()) {
    // The literal's digits are held by the expression parser, not by `value`, which only says that
    // there is one.
    return static_cast<int64_t>(
        gen_to_words(expressions_.generic_floating_point_number, ieee_single, diag_));
  }
  diag_.bad(value.is_float() ? "floating point number invalid" : "bignum invalid");
  return 0;
}

// ---- Displacements

void rx_encoder::displacement(const expression& value, unsigned position, unsigned scale) {
  const bool is_gp_relative = value.reloc_word == OXL_RELOC_GPREL16;
  if (is_gp_relative)
    image_.link_relax |= link_relax_displacement(position);
  image_.has_displacement = true;

  int64_t length_code = no_length_code;
  if (is_gp_relative && value.op == EXPR_SYMBOL) {
    // The copy gets a relocation that suits the operand's scale, and it takes the place of the one
    // from the table in `rx_fixup`. The displacement then always has two bytes, hence length code
    // 2.
    expression offset = value;
    offset.reloc_word = rx_gp_offset_code(scale);
    length_code = 2;
    rx_fixup(offset, 2, operand_kind::signed_value);
  } else if (value.is_constant()) {
    length_code = constant_displacement(value.add_number, scale);
  } else {
    rx_error("displacements must be constants");
  }
  rx_field(length_code, position, length_field_width);
}

// The length code is the number of bytes.
int64_t rx_encoder::constant_displacement(int64_t distance, unsigned scale) {
  // No displacement bytes at all, which length code 0 says.
  if (distance == 0)
    return 0;
  if (distance % (1 << scale) != 0) {
    rx_error(scale == 1 ? "word displacement not word-aligned"
                        : "long displacement not long-aligned");
  }

  // The limits apply to units, not bytes: with a scale of 2, a distance of 1020 is 255 units and
  // takes one byte, while 1024 is 256 units and takes two. After an alignment message the shift
  // rounds down, so 6 becomes 1 unit.
  const int64_t units = distance >> scale;
  if (units < 0 || units > UINT16_MAX) {
    rx_error(units < 0 ? "negative displacements not allowed" : "displacement too large");
    return no_length_code;
  }
  const unsigned size = units <= UINT8_MAX ? 1 : 2;
  image_.append(units, size);
  return size;
}

// Both layouts split a five-bit count of units, but at different places. For 21 units the first
// stores 10 and 1, the second 1 and 5.
void rx_encoder::short_displacement(step_kind layout, int64_t units) {
  if (layout == step_kind::short_displacement) {
    rx_field(units / 2, 5, 4);
    rx_field(units % 2, 12, 1);
  } else {
    rx_field(units / 16, 8, 1);
    rx_field(units % 16, 12, 4);
  }
}

// ---- Immediates

// The length goes by the value as a signed number of 64 bits: 0xffffffff takes four bytes.
void rx_encoder::immediate(const expression& value, const encoding_step& step) {
  const bool inverts = step.kind == step_kind::inverted_immediate;
  if (inverts && !value.is_constant()) {
    rx_error("sbb cannot use symbolic immediates");
    return image_.append(0, 4);
  }
  if (is_symbolic(value))
    return symbolic_immediate(value, step);

  // A big number that is no floating literal has been reported by now and goes in as four zero
  // bytes.
  int64_t number = value.is_constant() ? value.add_number : bits_of_big(value, 4);
  // Only an integer changes its sign; a floating literal's bits go in as they are.
  if (step.kind != step_kind::immediate && value.is_constant())
    number = inverts ? ~number : wrapping_negate(number);
  // The size is worked out after the change of sign, since that can alter it: 128 needs two bytes
  // as a signed number, but -128 needs one.
  const unsigned size = value.is_constant() ? immediate_size(number) : 4;
  rx_field(immediate_length_code(size), step.position, length_field_width);
  image_.append(number, size);
}

// It starts out short, unless the linker is to do the shortening. Relaxation sets the length code.
void rx_encoder::symbolic_immediate(const expression& value, const encoding_step& step) {
  // A negated symbol keeps its full four bytes: it gets no relaxation mark, and the length field
  // stays as the base bytes have it.
  if (step.kind == step_kind::negated_immediate)
    return rx_fixup(value, 4, operand_kind::negated);

  // `value_offset` has to be recorded before `rx_fixup` appends the bytes and moves the end of the
  // image.
  image_.relax = {.kind = rx_relax_kind::immediate,
                  .field_position = step.position,
                  .value_offset = image_.size};
  image_.link_relax |= link_relax_immediate(step.position);
  rx_field(immediate_length_code(1), step.position, length_field_width);
  rx_fixup(value, options_.linkrelax ? 4 : 1, operand_kind::signed_value);
}

void rx_encoder::rtsd_immediate(const expression& value) {
  constexpr int64_t unit = 4;
  if (!value.is_constant())
    return rx_error("rtsd size must be constant");
  if (value.add_number % unit != 0)
    rx_error("rtsd size must be multiple of 4");
  // The byte holds the size in units of 4, so 255 units make 1020 the limit. A value such as 1022
  // breaks both rules and gets both messages.
  if (!is_within(value, 0, UINT8_MAX * unit))
    rx_error("rtsd size must be 0..1020");
  image_.append(value.add_number / unit, 1);
}

void rx_encoder::rounding_shift(const expression& value, unsigned position) {
  // The single bit holds the shift less one: #1 gives 0 and #2 gives 1. Anything else, a symbol
  // included, is reported and leaves the bit alone.
  if (is_within(value, 1, 2))
    rx_field(value.add_number - 1, position, 1);
  else
    diag_.bad("RACW expects #1 or #2");
}

}  // namespace marlkit::qs
