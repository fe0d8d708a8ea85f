// The RX instruction set as a table: for each form, how it is written and how it is encoded.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace marlkit::qs {

// What an encoding draws on. Those up to `label` are operands, and a form's syntax names them so.
enum class form_value : uint8_t {
  Rs,    // source register, or the first of a range
  Rt,    // second source register, or the last of a range
  Rd,    // destination register
  Ri,    // index register
  Rb,    // base register
  CR,    // control register
  flag,  // bit of the status word
  imm,
  dsp,
  dsp2,  // the destination's, when both operands are in memory
  label,
  size,  // of the suffix: 0 .b, 1 .w, 2 .l, 3 .uw
  op,    // the number that the form gives the mnemonic
  cond,  // the condition in the mnemonic
};

inline constexpr size_t form_operand_count = static_cast<size_t>(form_value::label) + 1;

// Which operands a form is good for. Of forms written alike, the first that is good is taken.
enum class form_guard : uint8_t {
  any,
  imm_4_bits,          // a constant from 0 to 15
  imm_8_bits,          // a constant from 0 to 255
  short_displacement,  // r0 to r7 only, and a displacement of 1 to 31 units
  short_store,         // imm_8_bits, r0 to r7, and a displacement of 0 to 31 units
  one_register,        // a range of one
  low_control,         // one of the first 16 control registers
  eq_or_ne,
  // A constant within the reach of the branch that the form's opcode begins, whose distance is
  // the form's first step.
  label_fits,
};

enum class step_kind : uint8_t {
  done,
  field,               // `source`, which must be constant, into the opcode
  control_register,    // bit 4 at `position`, the rest into the last four bits of three bytes
  displacement,        // its length code at `position`, and 0 to 2 bytes
  short_displacement,  // five bits, in bits 5 to 8 and 12
  short_store_offset,  // five bits, in bits 8 and 12 to 15
  immediate,           // its length code at `position`, and 1 to 4 bytes
  negated_immediate,
  inverted_immediate,
  unsigned_operand,  // `imm` in `width` bytes
  signed_operand,
  marked_byte,     // a signed byte with a mark for the linker, as if its length code were at
                   // `position`
  distance,        // `label` in `width` bytes, or with no width in the low three bits of the opcode
  relaxable,       // a branch that may take any of its forms
  frame_size,      // `imm` in units of four bytes
  rounding_shift,  // `imm` less one at `position`
  not_r0,          // these three give `complaint`: if Rs is r0,
  ascending,       // if Rt is below Rs,
  refusal,         // always
};

struct encoding_step {
  step_kind kind = step_kind::done;
  form_value source = form_value::imm;
  uint8_t position = 0;  // in bits, from the most significant one of the first byte
  uint8_t width = 0;
  const char* complaint = nullptr;
};

struct opcode_bytes {
  std::array<uint8_t, 4> bytes{};
  uint8_t count = 0;

  constexpr opcode_bytes(std::initializer_list<uint8_t> given) : count(given.size()) {
    std::ranges::copy(given, bytes.begin());
  }
};

struct instruction_form {
  // Separated by blanks. "name=N" gives a mnemonic its `op`. "bcnd", "bmcnd" and "sccnd" stand for
  // one mnemonic with each condition in place of "cnd".
  std::string_view mnemonics;
  // Operands, punctuation and size suffixes. ".sz" is .b, .w or .l; ".bw" is .b or .w; ".mi" is .b,
  // .w, .uw or .l. What has a "?" may be left out: a displacement is then 0, a suffix the last one.
  std::string_view syntax;
  opcode_bytes base;
  std::array<encoding_step, 6> steps{};
  form_guard guard = form_guard::any;
};

std::span<const instruction_form> instruction_forms();

// Reserved, but without any form.
inline constexpr std::string_view formless_mnemonics = "ediv edivu freit mulu pusha reit stop";

}  // namespace marlkit::qs
