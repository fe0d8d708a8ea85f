/*
 * Prints a DWARF location expression as a list of operations separated by semicolons. A table
 * gives each operation its text and up to two operand kinds; the printer reads the operands
 * accordingly and passes them to the text as format arguments. The numbered literals and registers
 * are worked out from their codes instead. While printing, it notes whether the frame base is
 * used, which display_location needs for its closing remark.
 */
#include "tools/dwarf/location_expression.h"

#include <algorithm>

#include "objfile/lines/dwarf.h"
#include "objfile/lines/dwarf_fields.h"
#include "support/catalogue.h"
#include "support/format.h"

namespace marlkit::dwarf_dump {
namespace {

// Says how many bytes an operand takes and how they are widened to 64 bits. The format in the
// operation's text must suit the kind: signed kinds are sign-extended and need %ld.
enum class operand : uint8_t {
  none,
  address,
  u8,
  s8,
  u16,
  s16,
  u32,
  s32,
  uleb,
  sleb,
  // Offsets relative to the unit; the unit's offset is added when they are read.
  unit_offset16,
  unit_offset32,
  // What is read first is only the length.
  block,            // printed after the text
  encoded_address,  // its encoding is in the text, and the address follows
};

// An operand kind left out is `none`, which reads no bytes and yields 0.
struct operation {
  uint8_t code;
  const char* text;
  operand first = operand::none;
  operand second = operand::none;
};

// All but the three numbered runs of literals and registers. A 64-bit constant shows as two halves.
constexpr operation operations[] = {
    {DW_OP_addr, "DW_OP_addr: %lx", operand::address},
    {0x06, "DW_OP_deref"},
    {0x08, "DW_OP_const1u: %lu", operand::u8},
    {0x09, "DW_OP_const1s: %ld", operand::s8},
    {0x0a, "DW_OP_const2u: %lu", operand::u16},
    {0x0b, "DW_OP_const2s: %ld", operand::s16},
    {0x0c, "DW_OP_const4u: %lu", operand::u32},
    {0x0d, "DW_OP_const4s: %ld", operand::s32},
    {0x0e, "DW_OP_const8u: %lu %lu", operand::u32, operand::u32},
    {0x0f, "DW_OP_const8s: %ld %ld", operand::u32, operand::u32},
    {0x10, "DW_OP_constu: %lu", operand::uleb},
    {0x11, "DW_OP_consts: %ld", operand::sleb},
    {0x12, "DW_OP_dup"},
    {0x13, "DW_OP_drop"},
    {0x14, "DW_OP_over"},
    {0x15, "DW_OP_pick: %ld", operand::u8},
    {0x16, "DW_OP_swap"},
    {0x17, "DW_OP_rot"},
    {0x18, "DW_OP_xderef"},
    {0x19, "DW_OP_abs"},
    {0x1a, "DW_OP_and"},
    {0x1b, "DW_OP_div"},
    {0x1c, "DW_OP_minus"},
    {0x1d, "DW_OP_mod"},
    {0x1e, "DW_OP_mul"},
    {0x1f, "DW_OP_neg"},
    {0x20, "DW_OP_not"},
    {0x21, "DW_OP_or"},
    {0x22, "DW_OP_plus"},
    {0x23, "DW_OP_plus_uconst: %lu", operand::uleb},
    {0x24, "DW_OP_shl"},
    {0x25, "DW_OP_shr"},
    {0x26, "DW_OP_shra"},
    {0x27, "DW_OP_xor"},
    {0x28, "DW_OP_bra: %ld", operand::s16},
    {0x29, "DW_OP_eq"},
    {0x2a, "DW_OP_ge"},
    {0x2b, "DW_OP_gt"},
    {0x2c, "DW_OP_le"},
    {0x2d, "DW_OP_lt"},
    {0x2e, "DW_OP_ne"},
    {0x2f, "DW_OP_skip: %ld", operand::s16},
    {0x90, "DW_OP_regx: %lu", operand::uleb},
    {DW_OP_fbreg, "DW_OP_fbreg: %ld", operand::sleb},
    {0x92, "DW_OP_bregx: %lu %ld", operand::uleb, operand::sleb},
    {0x93, "DW_OP_piece: %lu", operand::uleb},
    {0x94, "DW_OP_deref_size: %ld", operand::u8},
    {0x95, "DW_OP_xderef_size: %ld", operand::u8},
    {0x96, "DW_OP_nop"},
    {0x97, "DW_OP_push_object_address"},
    {0x98, "DW_OP_call2: <%lx>", operand::unit_offset16},
    {0x99, "DW_OP_call4: <%lx>", operand::unit_offset32},
    {0x9a, "DW_OP_call_ref: <%lx>", operand::unit_offset32},
    {0x9b, "DW_OP_form_tls_address"},
    {0x9c, "DW_OP_call_frame_cfa"},
    {0x9d, "DW_OP_bit_piece: size: %lu offset: %lu ", operand::uleb, operand::uleb},
    {0x9e, "DW_OP_implicit_value", operand::block},
    {0x9f, "DW_OP_stack_value"},
    {0xe0, "DW_OP_GNU_push_tls_address or DW_OP_HP_unknown"},
    {0xe1, "DW_OP_HP_is_value"},
    {0xe2, "DW_OP_HP_fltconst4"},
    {0xe3, "DW_OP_HP_fltconst8"},
    {0xe4, "DW_OP_HP_mod_range"},
    {0xe5, "DW_OP_HP_unmod_range"},
    {0xe6, "DW_OP_HP_tls"},
    {0xf0, "DW_OP_GNU_uninit"},
    {0xf1, "DW_OP_GNU_encoded_addr: fmt:%02x addr:", operand::encoded_address},
    {0xf8, "DW_OP_PGI_omp_thread_num"},
};

// Serves for one expression: in_ moves forward as operations are printed and is not set back.
class expression_printer {
 public:
  expression_printer(debug_section& section, byte_span expression, unsigned pointer_size,
                     uint64_t unit_offset)
      : section_(section),
        in_(section.reader(expression)),
        pointer_size_(pointer_size),
        unit_offset_(unit_offset) {}

  // Prints until the bytes run out, an operation is unknown or the section is abandoned. An empty
  // expression prints nothing and returns false. After an early stop, the result covers only the
  // operations reached.
  bool print_all() {
    bool uses_frame_base = false;
    while (!in_.at_end()) {
      const uint8_t code = in_.u8();
      // Noted before printing, so the operation counts even if reading its operand makes the loop
      // stop.
      uses_frame_base |= code == DW_OP_fbreg;
      if (!print_operation(code) || section_.abandoned)
        break;
      // The separator depends on bytes being left, so none follows the last operation.
      if (!in_.at_end())
        put("; ");
    }
    return uses_frame_base;
  }

 private:
  // False for an unknown operation, whose length is unknown too.
  bool print_operation(uint8_t code) {
    // The three runs lie next to each other, from 0x30 to 0x8f, and have no entries in the table.
    if (code >= DW_OP_lit0 && code <= DW_OP_breg31) {
      print_numbered(code);
      return true;
    }
    // A binary search, so the table must stay in ascending order of code. For a code that is
    // missing, it finds the next higher entry or the end, hence both tests below.
    const operation* known = std::ranges::lower_bound(operations, code, {}, &operation::code);
    if (known == std::end(operations) || known->code != code) {
      put(code < DW_OP_lo_user ? tr("(Unknown location op)") : tr("(User defined location op)"));
      return false;
    }
    // Two statements and not two arguments of print, because both reads move in_ and the order in
    // which arguments are evaluated is not fixed.
    const uint64_t first = read(known->first);
    const uint64_t second = read(known->second);
    // Both values are passed whatever the text uses. DW_OP_dup ignores them, and
    // DW_OP_implicit_value ignores its length, which serves to take the block below.
    print(known->text, first, second);
    if (known->first == operand::block)
      display_block(read_clipped_block(in_, first));
    // Here `first` is the encoding byte, already shown by the text. It decides how the address
    // that follows is read.
    if (known->first == operand::encoded_address)
      print_dwarf_vma(section_.get_encoded_value(in_, static_cast<uint8_t>(first)), pointer_size_);
    return true;
  }

  // Tests the highest run first, so that each lower bound is enough. Code 0x75 with an operand of
  // -8 lies in the breg run from 0x70 and prints "DW_OP_breg5: -8". Only this run has an operand.
  void print_numbered(uint8_t code) {
    if (code >= DW_OP_breg0)
      print("DW_OP_breg%d: %ld", code - DW_OP_breg0, in_.sleb128());
    else if (code >= DW_OP_reg0)
      print("DW_OP_reg%d", code - DW_OP_reg0);
    else
      print("DW_OP_lit%d", code - DW_OP_lit0);
  }

  // Reads one operand and moves in_ past it. Signed values travel as uint64_t with their bits
  // unchanged, and %ld shows them as negative again.
  uint64_t read(operand kind) {
    switch (kind) {
      case operand::none: return 0;
      case operand::address: return section_.byte_get(in_, pointer_size_);
      case operand::u8:
      case operand::encoded_address: return in_.u8();
      case operand::u16: return in_.u16();
      case operand::u32: return in_.u32();
      case operand::s8: return section_.byte_get_signed(in_, 1);
      case operand::s16: return section_.byte_get_signed(in_, 2);
      case operand::s32: return section_.byte_get_signed(in_, 4);
      case operand::uleb:
      case operand::block: return in_.uleb128();
      case operand::sleb: return static_cast<uint64_t>(in_.sleb128());
      // The result is an offset in the section and not in the unit: an operand of 0x2a in a unit
      // at 0x100 prints as <12a>.
      case operand::unit_offset16: return unit_offset_ + in_.u16();
      case operand::unit_offset32: return unit_offset_ + in_.u32();
    }
    return 0;
  }

  debug_section& section_;
  byte_reader in_;
  unsigned pointer_size_;
  uint64_t unit_offset_;
};

}  // namespace

bool decode_location_expression(debug_section& section, byte_span expression, unsigned pointer_size,
                                uint64_t unit_offset) {
  return expression_printer(section, expression, pointer_size, unit_offset).print_all();
}

// The brackets are printed around the call because decoding writes its output directly. The remark
// needs the result, so it can only come after the closing bracket.
void display_location(debug_section& section, byte_span expression, unsigned pointer_size,
                      uint64_t unit_offset, bool have_frame_base) {
  put("(");
  const bool uses_frame_base =
      decode_location_expression(section, expression, pointer_size, unit_offset);
  put(")");
  if (uses_frame_base && !have_frame_base)
    put(tr(" [without DW_AT_frame_base]"));
}

}  // namespace marlkit::dwarf_dump
