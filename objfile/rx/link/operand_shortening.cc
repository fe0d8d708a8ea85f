// The rules for displacements and immediates.

#include "objfile/rx/link/shortening.h"
#include "objfile/rx/relocation_table.h"

namespace marlkit {
namespace {

// Two bits of the opcode that give the size of an operand.
struct size_bits {
  size_t byte;
  unsigned shift;

  unsigned in(const marked_instruction& insn) const { return insn.byte(byte) >> shift & 3; }
  void set(marked_instruction& insn, unsigned code) const {
    insn.set_byte(byte, (insn.byte(byte) & ~(3u << shift)) | (code & 3) << shift);
  }
};

constexpr size_bits b0_bits10{0, 0};
constexpr size_bits b0_bits32{0, 2};
constexpr size_bits b1_bits10{1, 0};
constexpr size_bits b1_bits32{1, 2};

// The fourth code means a register.
size_t displacement_bytes(unsigned code) {
  return code == 3 ? 0 : code;
}

// Two bits cannot hold 4, so code 0 stands for it and 1 to 3 mean themselves.
size_t immediate_bytes(unsigned code) {
  return code == 0 ? 4 : code;
}

// Some short fields take their value from the stack and some from the symbol; none does both.
bool comes_from_stack(const rx_operand& operand) {
  return rx_field_of(operand.type()).source == rx_value_source::stack;
}

bool comes_from_symbol(const rx_operand& operand) {
  return rx_field_of(operand.type()).source == rx_value_source::symbol &&
         !rx_reloc_kind(operand.type()).pc_relative;
}

// From two bytes to one, or from one to none. False when neither is possible.
bool narrow_displacement(marked_instruction& insn, const rx_operand& operand, size_bits bits,
                         size_t start, int64_t flag) {
  // The operand's value must be known. Each call takes off one byte: a two-byte field needs a
  // scaled value of at most 255 and a smaller relocation type, and a one-byte field goes only when
  // the value is 0, together with its relocations. With a scale power of 2, a displacement of 1020
  // scales to 255 and narrows, but 1024 does not.
  const size_t size = displacement_bytes(bits.in(insn));
  const std::optional<uint32_t> smaller = next_smaller_reloc(operand.type());
  if (!insn.has_bytes(start + size))
    return false;
  if (size == 2 && operand.scaled() <= UINT8_MAX && smaller)
    insn.retype(operand, *smaller);
  else if (size == 1 && operand.value == 0)
    insn.drop(operand, flag);
  else
    return false;
  bits.set(insn, size - 1);
  insn.remove(start + size - 1, 1);
  insn.ask_for_another_pass();
  return true;
}

// The two-byte moves hold five bits of displacement, and registers up to R7.
void fold_displacement_into_opcode(marked_instruction& insn, const rx_operand& operand,
                                   unsigned opcode, unsigned size_power) {
  // Bits 7 and 3 are the top bits of the two register nibbles, so R8 or above in either one rules
  // the form out.
  const bool has_low_registers = (insn.byte(1) & 0x88) == 0;
  if (!insn.has_bytes(3) || !has_low_registers || operand.scaled() > 31 ||
      !comes_from_stack(operand) || operand.scale_power != size_power)
    return;
  insn.set_byte(0, opcode);
  // The relocation moves from byte 2 to byte 0, since the five bits now lie within the two opcode
  // bytes. Adding the size power picks the type, which relies on the types for the three sizes
  // having consecutive numbers.
  insn.retype(operand, R_RX_OV_ABS5p5B + size_power, 0);
  insn.remove(2, 1);
  insn.retire_marker();
}

// By one byte, keeping the form.
void narrow_immediate(marked_instruction& insn, const rx_operand& operand, size_bits bits,
                      size_t start) {
  // Works down from 4 bytes towards 1 and leaves the field alone when the value would not survive
  // sign extension from the smaller size. Two bytes that hold 100 become one, but 200 stays, as a
  // signed byte ends at 127.
  const size_t size = immediate_bytes(bits.in(insn));
  const std::optional<uint32_t> smaller = next_smaller_reloc(operand.type());
  if (size == 1 || !smaller || !insn.has_bytes(start + size))
    return;
  const rx_value_range range = signed_range(8 * (size - 1));
  if (!range.holds(*operand.value))
    return;
  bits.set(insn, size - 1);
  insn.retype(operand, *smaller);
  // The CPU extends the sign, but these types also let unsigned values pass.
  if (rx_field_of(*smaller).range.most > range.most)
    insn.assume(operand, range);
  insn.remove(start, 1);
  insn.ask_for_another_pass();
}

struct short_form {
  unsigned first_byte;
  unsigned second_byte;
};

// Needs two opcode bytes and a two-byte immediate. Values below 16 are turned away so that they
// narrow to one byte first and can then reach the nibble form, which is one byte shorter still.
bool suits_unsigned_byte(const marked_instruction& insn, const rx_operand& operand) {
  return insn.has_bytes(4) && rx_value_range{16, 255}.holds(*operand.value) &&
         (comes_from_stack(operand) || comes_from_symbol(operand));
}

// From a two-byte immediate.
void use_unsigned_byte_form(marked_instruction& insn, const rx_operand& operand, short_form form) {
  insn.set_byte(0, form.first_byte);
  insn.set_byte(1, form.second_byte);
  insn.retype(operand, comes_from_stack(operand) ? R_RX_ABS8U : R_RX_DIR8U);
  insn.remove(2, 1);
  insn.retire_marker();
  insn.ask_for_another_pass();
}

// From a one-byte immediate. The form holds the magnitude.
void use_nibble_form(marked_instruction& insn, const rx_operand& operand, short_form form) {
  // Turning the operand down here loses nothing, as each caller comes with a one-byte immediate,
  // which narrow_immediate could not shorten either.
  if (!insn.has_bytes(3) || !comes_from_symbol(operand))
    return;
  insn.set_byte(0, form.first_byte);
  insn.set_byte(1, form.second_byte);
  // The immediate now shares byte 1 with the register. A negative value needs its own type because
  // the form holds 5 for -5 and the opcode subtracts.
  insn.retype(operand, *operand.value < 0 ? R_RX_OV_UNEG4p8 : R_RX_OV_UIMM4p8, 1);
  insn.remove(2, 1);
  insn.retire_marker();
  insn.ask_for_another_pass();
}

// MOV.size #imm, dsp[Rd], taken apart. A constant operand has an empty run.
struct store_immediate {
  unsigned size_power = 0;
  unsigned base_register = 0;
  size_t length = 0;
  rx_operand displacement;
  rx_operand immediate;
};

uint64_t constant_at(const marked_instruction& insn, size_t position, size_t size) {
  uint64_t value = 0;
  while (size-- > 0)
    value = value << 8 | insn.byte(position + size);
  return value;
}

// The operand whose field lies at that position, if the next run is for it.
std::optional<rx_operand> take_operand_at(const marked_instruction& insn,
                                          std::span<elf_rela_record>& relocs, size_t position) {
  // Works on a copy of the span, so that a run for a later field stays there for the next call.
  // This happens when the displacement is a constant and only the immediate has a relocation.
  std::span<elf_rela_record> rest = relocs;
  const rx_operand operand = insn.context().operands.rx_offset_for_reloc(rest);
  if (operand.run.empty() || operand.run.front().r_offset != insn.offset() + position)
    return std::nullopt;
  relocs = rest;
  return operand;
}

store_immediate read_store_immediate(const marked_instruction& insn) {
  const size_t displacement_size = b0_bits10.in(insn);
  const size_t immediate_start = 2 + displacement_size;
  const size_t immediate_size = immediate_bytes(b1_bits32.in(insn));
  const unsigned size_power = b1_bits10.in(insn);

  // A byte store keeps its one-byte immediate unextended, because just eight bits are stored and
  // 0xff may count as 255. In a word or long store 0xff means -1, which fits_short_store then
  // refuses.
  const uint64_t held = constant_at(insn, immediate_start, immediate_size);
  const bool is_plain_byte = immediate_size == 1 && size_power == 0;
  store_immediate store{
      .size_power = size_power,
      .base_register = static_cast<unsigned>(insn.byte(1) >> 4),
      .length = immediate_start + immediate_size,
      .displacement = {.value = constant_at(insn, 2, displacement_size) << size_power,
                       .scale_power = size_power},
      .immediate = {.value = is_plain_byte ? held : sign_extend(held, 8 * immediate_size)}};

  std::span<elf_rela_record> relocs = insn.operand_relocs();
  if (displacement_size != 0)
    store.displacement = take_operand_at(insn, relocs, 2).value_or(store.displacement);
  store.immediate = take_operand_at(insn, relocs, immediate_start).value_or(store.immediate);
  return store;
}

// Each value is tested for presence before it is used, since scaled() reads it without a check. An
// operand with relocations must draw on the source that its short relocation type expects; a
// constant has no such limit.
bool fits_short_store(const store_immediate& store) {
  const rx_operand& displacement = store.displacement;
  const rx_operand& immediate = store.immediate;
  return store.size_power <= 2 && store.base_register <= 7 && displacement.value &&
         displacement.scaled() <= 31 &&
         (displacement.run.empty() || comes_from_stack(displacement)) && immediate.value &&
         unsigned_range(8).holds(*immediate.value) &&
         (immediate.run.empty() || comes_from_symbol(immediate));
}

}  // namespace

// Narrows first, and folds only a one-byte displacement that could not be dropped. For a long MOV
// the first byte 0xed becomes 0xa8: bits 5 and 4, which give the size, stay where they are.
void shorten_displacement_b0_bits10(marked_instruction& insn, const rx_operand& operand) {
  if (narrow_displacement(insn, operand, b0_bits10, 2, RELAX_DSP_B0_BITS10) ||
      b0_bits10.in(insn) != 1)
    return;
  const unsigned b0 = insn.byte(0);
  if ((b0 & 0xcc) == 0xcc)  // MOV dsp[Rs], Rd
    fold_displacement_into_opcode(insn, operand, 0x88 | (b0 & 0x30), b0 >> 4 & 3);
  else if ((b0 & 0xf8) == 0x58)  // MOVU dsp[Rs], Rd
    fold_displacement_into_opcode(insn, operand, 0xb0 | (b0 & 4) << 1, b0 >> 2 & 1);
}

void shorten_displacement_b0_bits32(marked_instruction& insn, const rx_operand& operand) {
  // The source's displacement comes first.
  const size_t start = 2 + displacement_bytes(b0_bits10.in(insn));
  if (narrow_displacement(insn, operand, b0_bits32, start, RELAX_DSP_B0_BITS32) ||
      b0_bits32.in(insn) != 1)
    return;
  const unsigned b0 = insn.byte(0);
  if ((b0 & 0xc3) == 0xc3)  // MOV Rs, dsp[Rd]
    fold_displacement_into_opcode(insn, operand, 0x80 | (b0 & 0x30), b0 >> 4 & 3);
}

void shorten_displacement_b1_bits10(marked_instruction& insn, const rx_operand& operand) {
  // One group of 0x06 instructions has an extra opcode byte, which puts the displacement one byte
  // later. A second byte of 0xa1 belongs to it: 0xa1 >> 2 is 0x28, whose low four bits are 8.
  const bool has_third_opcode_byte = insn.byte(0) == 0x06 && (insn.byte(1) >> 2 & 0xf) == 8;
  narrow_displacement(insn, operand, b1_bits10, has_third_opcode_byte ? 4 : 3, RELAX_DSP_B1_BITS10);
}

void shorten_immediate_b0_bits10(marked_instruction& insn, const rx_operand& operand) {
  // CMP, MUL, AND and OR, by the high nibble of their second byte.
  constexpr unsigned newop[] = {0x61, 0x63, 0x64, 0x65};
  constexpr unsigned add_nibble = 0x62;
  constexpr unsigned subtract_nibble = 0x60;

  // The cases chain over several passes. CMP of 5 with R3 and a two-byte immediate starts as 76
  // 03, narrows to 75 03 and then takes first byte 0x61, while 200 goes straight from 76 03 to 75
  // 53. The bound on b1 >> 4 keeps out second bytes such as 0x53, which have no entry in the
  // table.
  const unsigned b0 = insn.byte(0);
  const unsigned b1 = insn.byte(1);
  const int64_t value = *operand.value;
  const bool is_compare_with_word = b0 == 0x76 && b1 >> 4 == 0;
  const bool is_add_in_place = b0 == 0x71 && b1 >> 4 == (b1 & 0xf);
  if (is_compare_with_word && suits_unsigned_byte(insn, operand))
    use_unsigned_byte_form(insn, operand, {0x75, 0x50 | b1});
  else if (b0 == 0x75 && b1 >> 4 < std::size(newop) && unsigned_range(4).holds(value))
    use_nibble_form(insn, operand, {newop[b1 >> 4], b1});
  else if (is_add_in_place && rx_value_range{-15, 15}.holds(value))
    use_nibble_form(insn, operand, {value >= 0 ? add_nibble : subtract_nibble, b1});
  else
    narrow_immediate(insn, operand, b0_bits10, 2);
}

// A move of 200 to R3 with four immediate bytes starts as fb 32 and goes by way of fb 3e and fb 3a
// to 75 43, losing one byte each time. First bytes from 0xfc up have three opcode bytes before the
// immediate; the others have two and perhaps a displacement.
void shorten_immediate_b1_bits32(marked_instruction& insn, const rx_operand& operand) {
  const unsigned b0 = insn.byte(0);
  const unsigned destination = insn.byte(1) >> 4;
  const bool is_move_to_register = b0 == 0xfb && b1_bits10.in(insn) == 2;
  const size_t size = immediate_bytes(b1_bits32.in(insn));
  if (is_move_to_register && size == 2 && suits_unsigned_byte(insn, operand))
    use_unsigned_byte_form(insn, operand, {0x75, 0x40 | destination});
  else if (is_move_to_register && size == 1 && unsigned_range(4).holds(*operand.value))
    use_nibble_form(insn, operand, {0x66, destination});
  else
    narrow_immediate(insn, operand, b1_bits32,
                     b0 >= 0xfc ? 3 : 2 + displacement_bytes(b0_bits10.in(insn)));
}

void shorten_store_immediate(marked_instruction& insn) {
  constexpr size_t short_length = 3;
  if (insn.byte(0) < 0xf8 || insn.byte(0) > 0xfa)
    return;
  const store_immediate store = read_store_immediate(insn);
  if (!insn.has_bytes(store.length) || !fits_short_store(store))
    return;

  // The three bytes are written in full, since a constant operand has no relocation to fill its
  // field later. The fifth bit of the displacement goes to bit 7 and the other four to the low
  // nibble: 21 with base R3 gives 0xb5.
  const uint64_t displacement = store.displacement.scaled();
  insn.set_byte(0, 0x3c | store.size_power);
  insn.set_byte(1, (displacement << 3 & 0x80) | store.base_register << 4 | (displacement & 0xf));
  insn.set_byte(2, *store.immediate.value);
  if (!store.displacement.run.empty())
    insn.retype(store.displacement, R_RX_OV_ABS5p8B + store.displacement.scale_power, 1);
  if (!store.immediate.run.empty())
    insn.retype(store.immediate, R_RX_DIR8U, 2);
  // With no displacement and a one-byte immediate the long form already has three bytes, so it is
  // rewritten without removing any.
  if (store.length > short_length)
    insn.remove(short_length, store.length - short_length);
  insn.retire_marker();
  insn.ask_for_another_pass();
}

}  // namespace marlkit
