/*
 * Holds the opcode table by which the decoder recognises an instruction, each row joining a bit
 * pattern to a syntax template, an operation and rules for finding up to three operands. The small
 * helpers first build those rules, naming a field by the letter that marks its bits in the
 * pattern. The table is then indexed at compile time by first opcode byte, and rx_encodings_for
 * hands the decoder the run of rows for its byte. The decoder takes the first row in the run that
 * matches, so the order of the rows is part of their meaning. Compile-time checks tie the branch
 * rows to the separate table of branch forms.
 */
#include "opcodes/rx_encodings.h"

#include <algorithm>

#include "objfile/rx/branch_forms.h"
#include "objfile/rx/cpu_names.h"

namespace marlkit {
namespace {

using op = rx_operation_id;
using form = rx_operand_form;
using enum rx_size_rule;

// Stands for a field that the pattern does not have. The decoder reads an empty mask as 0, so the
// rule's constant is then the whole number.
constexpr char no_field = 0;
// A register number. Push and pop have no bits for the stack register in their opcodes, so their
// rules must supply it.
constexpr int32_t stack_pointer = 0;

// The letter must occur in the pattern of the row that uses the rule. In "0110 1110 ssss dddd",
// reg('s') is the high half of the second byte and reg('d') the low half.
constexpr rx_operand_rule reg(char letter) {
  return {form::plain, RX_OPERAND_REGISTER, letter};
}
// No displacement goes with this mode or with predecrement: the decoder only fills in the
// register, reads no further bytes and leaves the addend at 0.
constexpr rx_operand_rule postinc(char letter) {
  return {form::plain, RX_OPERAND_POSTINC, letter};
}
constexpr rx_operand_rule predec(char letter) {
  return {form::plain, RX_OPERAND_PREDEC, letter};
}

// The constant is added to the field, which keeps control registers apart from general ones in the
// one number that an operand holds: field value 2 becomes register 18. In mvtc and mvfc the field
// is split, its top bit standing in the second opcode byte, and the decoder gathers the pieces
// before it adds.
constexpr rx_operand_rule control(char letter) {
  return {form::plain, RX_OPERAND_REGISTER, letter, no_field, rx_first_control_register};
}

// The addressing field gives the number of displacement bytes, 0 to 2, or with 3 turns the operand
// into the register itself. The displacement is scaled by the size of the row: one byte of 3 means
// 12 for a long word but 3 for a byte. The second letter is a parameter because the move from
// memory to memory has two addressing fields, 'a' for its source and 'b' for its destination.
constexpr rx_operand_rule memory(char letter, char addressing = 'a') {
  return {form::memory, RX_OPERAND_INDIRECT, letter, addressing};
}

// Memory at a five-bit displacement from one of the first eight registers.
constexpr rx_operand_rule nearby(char letter) {
  // The displacement is in the opcode, so no bytes follow for it, but its bits may be scattered.
  // In "10zz 0iii iddd isss", bits 001, 1 and 0 join from the left into 00110, that is 6, and a
  // word operand scales this to 12.
  return {form::short_indirect, RX_OPERAND_INDIRECT, letter, 'i'};
}

// For operands that the opcode implies without spelling them in bits. What the constant means
// depends on the form: a plain rule takes it as the register, condition or value, while the forms
// that read on after the opcode take it as a count of bytes.
constexpr rx_operand_rule fixed(form how, rx_operand_kind kind, int32_t constant) {
  return {how, kind, no_field, no_field, constant};
}

// An immediate that the row itself supplies, with no bytes read for it. This lets one operation
// serve several mnemonics: not is an exclusive or with -1, and neg is a subtraction from 0.
constexpr rx_operand_rule value(int32_t number) {
  return fixed(form::plain, RX_OPERAND_IMMEDIATE, number);
}

// The bytes are zero-extended, so a single byte 0xff gives 255 where the signed rule simm would
// give -1. With four bytes the whole 32-bit pattern is taken as it stands.
constexpr rx_operand_rule uimm(int32_t bytes) {
  return fixed(form::unsigned_immediate, RX_OPERAND_IMMEDIATE, bytes);
}

// The distance is signed and counts from the address of the branch itself, not from that of the
// next instruction: target(1) at 0x1000 with the byte 0xfe gives 0x0ffe.
constexpr rx_operand_rule target(int32_t bytes) {
  return fixed(form::branch_target, RX_OPERAND_IMMEDIATE, bytes);
}

// Keeps an operand's place when there is nothing to put in it. A comparison stores no result, so
// its destination is none and its sources remain operands 1 and 2, the numbers by which its
// template refers to them.
constexpr rx_operand_rule none;
constexpr rx_operand_rule rs = reg('s');
constexpr rx_operand_rule rd = reg('d');
// An unsigned byte in memory or a long word in a register, as the addressing field decides. The
// decoder sets the operand's size from that choice, not from the row, so the displacement of the
// memory operand is not scaled up.
constexpr rx_operand_rule ubyte = {form::unsigned_byte, RX_OPERAND_INDIRECT, 's', 'a'};
// The size comes from a field of its own, marked 'm' in the patterns that begin with 0000 0110,
// and it scales the displacement in place of the row's size. The adc row there has fixed bits in
// that position, which is why it uses memory('s') and the row's long size instead.
constexpr rx_operand_rule extended = {form::extended_memory, RX_OPERAND_INDIRECT, 's', 'a'};
// Together with popped this makes stack instructions plain moves: a push stores through the stack
// register after decrementing it, and a pop loads through it before incrementing it.
constexpr rx_operand_rule pushed = fixed(form::plain, RX_OPERAND_PREDEC, stack_pointer);
constexpr rx_operand_rule popped = fixed(form::plain, RX_OPERAND_POSTINC, stack_pointer);
// The bits are the value, unsigned and unscaled. They may be split, as in "1111 1100 111i iiaa",
// where the decoder joins them; the five bits of a shift count give 0 to 31.
constexpr rx_operand_rule quick = {form::plain, RX_OPERAND_IMMEDIATE, 'i'};
// The 'l' field is a code for the length, not the length itself: 1, 2 and 3 mean that many bytes,
// but 0 means four. The value is sign-extended, so code 1 with the byte 0x80 gives -128.
constexpr rx_operand_rule simm = {form::signed_immediate, RX_OPERAND_IMMEDIATE, 'l'};
// One byte follows the opcode and counts long words, so a byte of 3 is shown and stored as 12.
constexpr rx_operand_rule frame_size = fixed(form::stack_distance, RX_OPERAND_IMMEDIATE, 1);
// The three bits are a code that rx_short_distance_of turns into a distance, which is then added
// to the address of the branch. Nothing follows the opcode.
constexpr rx_operand_rule short_target = {form::short_branch, RX_OPERAND_IMMEDIATE, 'i'};
// The decoder replaces the field by the flag's bit in the status word, so the operand's register
// number holds a mask here and not an index.
constexpr rx_operand_rule psw_flag = {form::flag, RX_OPERAND_FLAG, 'f'};
// The field has four bits in most rows but only one in "0001 ciii" and "0011 101c", which can
// therefore express just conditions 0 and 1, the same numbers as if_zero and if_not_zero.
constexpr rx_operand_rule cond = {form::plain, RX_OPERAND_CONDITION, 'c'};
constexpr rx_operand_rule if_zero = fixed(form::plain, RX_OPERAND_CONDITION, 0);
constexpr rx_operand_rule if_not_zero = fixed(form::plain, RX_OPERAND_CONDITION, 1);
// Number 14 is also what the bits of bra.b, 0010 1110, would read as under the pattern "0010
// cccc". The row with the fixed bits stands before the general one so that it is tried first; the
// bnot row in front of the bm row with 'cccc' follows the same rule.
constexpr rx_operand_rule always = fixed(form::plain, RX_OPERAND_CONDITION, 14);

// The branches to a label are the forms of the branch table, written in this table's notation, in
// which forms that differ only in their condition share a row. The compiler checks them against the
// forms, after the table.
// clang-format off
constexpr rx_encoding encodings[] = {
  // Calls, branches and one-byte instructions.
  {"0000 0000", "brk",        op::brk},
  {"0000 0001", "dbt",        op::dbt},
  {"0000 0010", "rts",        op::rts},
  {"0000 0011", "nop",        op::nop},
  {"0000 0100", "bra.a\t%a0", op::branch, {target(3), always}},
  {"0000 0101", "bsr.a\t%a0", op::call, {target(3)}},

  // Arithmetic with a memory operand of a named size.
  {"0000 0110 mm00 00aa ssss dddd",           "sub\t%2%S2, %1",   op::sub, {rd, rd, extended}, "OSZC"},
  {"0000 0110 mm00 01aa ssss dddd",           "cmp\t%2%S2, %1",   op::sub, {none, rd, extended}, "OSZC"},
  {"0000 0110 mm00 10aa ssss dddd",           "add\t%1%S1, %0",   op::add, {rd, extended}, "OSZC"},
  {"0000 0110 mm00 11aa ssss dddd",           "mul\t%1%S1, %0",   op::mul, {rd, extended}},
  {"0000 0110 mm01 00aa ssss dddd",           "and\t%1%S1, %0",   op::bit_and, {rd, extended}, "-SZ-"},
  {"0000 0110 mm01 01aa ssss dddd",           "or\t%1%S1, %0",    op::bit_or, {rd, extended}, "-SZ-"},
  {"0000 0110 mm10 00aa 0000 0000 ssss dddd", "sbb\t%1%S1, %0",   op::sbb, {rd, extended}, "OSZC"},
  {"0000 0110 1010 00aa 0000 0010 ssss dddd", "adc\t%1%S1, %0",   op::adc, {rd, memory('s')}, "OSZC"},
  {"0000 0110 mm10 00aa 0000 0100 ssss dddd", "max\t%1%S1, %0",   op::max, {rd, extended}},
  {"0000 0110 mm10 00aa 0000 0101 ssss dddd", "min\t%1%S1, %0",   op::min, {rd, extended}},
  {"0000 0110 mm10 00aa 0000 0110 ssss dddd", "emul\t%1%S1, %0",  op::emul, {rd, extended}},
  {"0000 0110 mm10 00aa 0000 0111 ssss dddd", "emulu\t%1%S1, %0", op::emulu, {rd, extended}},
  {"0000 0110 mm10 00aa 0000 1000 ssss dddd", "div\t%1%S1, %0",   op::div, {rd, extended}, "O---"},
  {"0000 0110 mm10 00aa 0000 1001 ssss dddd", "divu\t%1%S1, %0",  op::divu, {rd, extended}, "O---"},
  {"0000 0110 mm10 00aa 0000 1100 ssss dddd", "tst\t%1%S1, %2",   op::bit_and, {none, extended, rd}, "-SZ-"},
  {"0000 0110 mm10 00aa 0000 1101 ssss dddd", "xor\t%1%S1, %0",   op::bit_xor, {rd, extended}, "-SZ-"},
  {"0000 0110 mm10 00aa 0001 0000 ssss dddd", "xchg\t%1%S1, %0",  op::xchg, {rd, extended}},
  {"0000 0110 mm10 00aa 0001 0001 ssss dddd", "itof\t%1%S1, %0",  op::itof, {rd, extended}, "-SZ-"},

  // Shorter branches.
  {"0000 1iii", "bra.s\t%a0", op::branch, {short_target, always}},
  {"0001 ciii", "b%1.s\t%a0", op::branch, {short_target, cond}},
  {"0010 1110", "bra.b\t%a0", op::branch, {target(1), always}},
  {"0010 cccc", "b%1.b\t%a0", op::branch, {target(1), cond}},
  {"0011 1000", "bra.w\t%a0", op::branch, {target(2), always}},
  {"0011 1001", "bsr.w\t%a0", op::call, {target(2)}},
  {"0011 101c", "b%1.w\t%a0", op::branch, {target(2), cond}},

  // Two-byte opcodes.
  {"0011 11zz iddd iiii",           "mov%s\t#%1, %0",   op::move, {nearby('d'), uimm(1)}, "----", sbwl},
  {"0011 1111 ssss dddd",           "rtsd\t#%1, %2-%0", op::rtsd, {rd, frame_size, rs}},
  {"0100 00aa ssss dddd",           "sub\t%2%S2, %1",   op::sub, {rd, rd, ubyte}, "OSZC"},
  {"0100 01aa ssss dddd",           "cmp\t%2%S2, %1",   op::sub, {none, rd, ubyte}, "OSZC"},
  {"0100 10aa ssss dddd",           "add\t%1%S1, %0",   op::add, {rd, ubyte}, "OSZC"},
  {"0100 11aa ssss dddd",           "mul\t%1%S1, %0",   op::mul, {rd, ubyte}},
  {"0101 00aa ssss dddd",           "and\t%1%S1, %0",   op::bit_and, {rd, ubyte}, "-SZ-"},
  {"0101 01aa ssss dddd",           "or\t%1%S1, %0",    op::bit_or, {rd, ubyte}, "-SZ-"},
  {"0101 1zaa ssss dddd",           "movu%s\t%1, %0",   op::move, {rd, memory('s')}, "----", ubwl},
  {"0110 0000 iiii dddd",           "sub\t#%2, %0",     op::sub, {rd, rd, quick}, "OSZC"},
  {"0110 0001 iiii dddd",           "cmp\t#%2, %1",     op::sub, {none, rd, quick}, "OSZC"},
  {"0110 0010 iiii dddd",           "add\t#%1, %0",     op::add, {rd, quick}, "OSZC"},
  {"0110 0011 iiii dddd",           "mul\t#%1, %0",     op::mul, {rd, quick}},
  {"0110 0100 iiii dddd",           "and\t#%1, %0",     op::bit_and, {rd, quick}, "-SZ-"},
  {"0110 0101 iiii dddd",           "or\t#%1, %0",      op::bit_or, {rd, quick}, "-SZ-"},
  {"0110 0110 iiii dddd",           "mov%s\t#%1, %0",   op::move, {rd, quick}},
  {"0110 0111",                     "rtsd\t#%1",        op::rtsd, {none, frame_size}},
  {"0110 100i iiii dddd",           "shlr\t#%2, %0",    op::shlr, {rd, rd, quick}, "-SZC"},
  {"0110 101i iiii dddd",           "shar\t#%2, %0",    op::shar, {rd, rd, quick}, "0SZC"},
  {"0110 110i iiii dddd",           "shll\t#%2, %0",    op::shll, {rd, rd, quick}, "OSZC"},
  {"0110 1110 ssss dddd",           "pushm\t%1-%2",     op::pushm, {none, rs, rd}},
  {"0110 1111 ssss dddd",           "popm\t%1-%2",      op::popm, {none, rs, rd}},
  {"0111 00ll ssss dddd",           "add\t#%1, %2, %0", op::add, {rd, simm, rs}, "OSZC"},
  {"0111 01ll 0000 ssss",           "cmp\t#%2, %1%S1",  op::sub, {none, rs, simm}, "OSZC"},
  {"0111 01ll 0001 dddd",           "mul\t#%1, %0",     op::mul, {rd, simm}},
  {"0111 01ll 0010 dddd",           "and\t#%1, %0",     op::bit_and, {rd, simm}, "-SZ-"},
  {"0111 01ll 0011 dddd",           "or\t#%1, %0",      op::bit_or, {rd, simm}, "-SZ-"},
  {"0111 0101 0100 dddd",           "mov%s\t#%1, %0",   op::move, {rd, uimm(1)}},
  {"0111 0101 0101 ssss",           "cmp\t#%2, %1",     op::sub, {none, rs, uimm(1)}, "OSZC"},
  {"0111 0101 0110 0000",           "int #%1",          op::interrupt, {none, uimm(1)}},
  {"0111 0101 0111 0000 0000 iiii", "mvtipl\t#%1",      op::mvtipl, {none, quick}},
  {"0111 100i iiii dddd",           "bset\t#%1, %0",    op::bset, {rd, quick}},
  {"0111 101i iiii dddd",           "bclr\t#%1, %0",    op::bclr, {rd, quick}},
  {"0111 110i iiii ssss",           "btst\t#%2, %1",    op::btst, {none, rs, quick}, "--ZC"},

  // One operand, and the stack.
  {"0111 1110 0000 dddd", "not\t%0",    op::bit_xor, {rd, rd, value(-1)}, "-SZ-"},
  {"0111 1110 0001 dddd", "neg\t%0",    op::sub, {rd, value(0), rd}, "OSZC"},
  {"0111 1110 0010 dddd", "abs\t%0",    op::abs, {rd, rd}, "OSZ-"},
  {"0111 1110 0011 dddd", "sat\t%0",    op::sat, {rd}},
  {"0111 1110 0100 dddd", "rorc\t%0",   op::rorc, {rd}, "-SZC"},
  {"0111 1110 0101 dddd", "rolc\t%0",   op::rolc, {rd}, "-SZC"},
  {"0111 1110 10zz ssss", "push%s\t%1", op::move, {pushed, rs}, "----", bwl},
  {"0111 1110 1011 dddd", "pop\t%0",    op::move, {rd, popped}},
  {"0111 1110 110s ssss", "pushc\t%1",  op::move, {pushed, control('s')}},
  {"0111 1110 111d dddd", "popc\t%0",   op::move, {control('d'), popped}},

  // Jumps through registers, strings and the processor's state.
  {"0111 1111 0000 ssss", "jmp\t%0",    op::branch, {rs, always}},
  {"0111 1111 0001 ssss", "jsr\t%0",    op::call, {rs}},
  {"0111 1111 0100 ssss", "bra.l\t%0",  op::branch_by_register, {rs, always}},
  {"0111 1111 0101 ssss", "bsr.l\t%0",  op::call_by_register, {rs}},
  {"0111 1111 1000 00zz", "suntil%s",   op::suntil, {}, "--ZC", bwl},
  {"0111 1111 1000 0011", "scmpu",      op::scmpu, {}, "--ZC"},
  {"0111 1111 1000 01zz", "swhile%s",   op::swhile, {}, "--ZC", bwl},
  {"0111 1111 1000 0111", "smovu",      op::smovu},
  {"0111 1111 1000 10zz", "sstr%s",     op::sstr, {}, "----", bwl},
  {"0111 1111 1000 1011", "smovb",      op::smovb},
  {"0111 1111 1000 11zz", "rmpa%s",     op::rmpa, {}, "OS--", bwl},
  {"0111 1111 1000 1111", "smovf",      op::smovf},
  {"0111 1111 1001 0011", "satr",       op::satr},
  {"0111 1111 1001 0100", "rtfi",       op::rtfi},
  {"0111 1111 1001 0101", "rte",        op::rte},
  {"0111 1111 1001 0110", "wait",       op::wait},
  {"0111 1111 1010 ffff", "setpsw\t%0", op::setpsw, {psw_flag}},
  {"0111 1111 1011 ffff", "clrpsw\t%0", op::clrpsw, {psw_flag}},

  // Moves. A store from a register names its destination first.
  {"10zz 0iii iddd isss", "mov%s\t%1, %0",  op::move, {nearby('d'), rs}, "----", sbwl},
  {"10zz 1iii isss iddd", "mov%s\t%1, %0",  op::move, {rd, nearby('s')}, "----", sbwl},
  {"1011 ziii isss iddd", "movu%s\t%1, %0", op::move, {rd, nearby('s')}, "----", ubwl},
  {"11zz 1111 ssss dddd", "mov%s\t%1, %0",  op::move, {rd, rs}, "----", sbwl},
  {"11zz aa11 dddd ssss", "mov%s\t%1, %0",  op::move, {memory('d'), rs}, "----", sbwl},
  {"11zz bbaa ssss dddd", "mov%s\t%1, %0",  op::move, {memory('d', 'b'), memory('s')}, "----", sbwl},

  // Bits in memory, pushes and immediate stores. A size of 3 is invalid, but has the same length.
  {"1111 00aa dddd 0iii", "bset\t#%1, %0%S0", op::bset, {memory('d'), quick}, "----", always_byte},
  {"1111 00aa dddd 1iii", "bclr\t#%1, %0%S0", op::bclr, {memory('d'), quick}, "----", always_byte},
  {"1111 01aa ssss 0iii", "btst\t#%2, %1%S1", op::btst, {none, memory('s'), quick}, "--ZC", always_byte},
  {"1111 01aa ssss 10zz", "push%s\t%1",       op::move, {pushed, memory('s')}, "----", bwl},
  {"1111 01aa ssss 1011", "*unknown*",        op::unknown, {none, memory('s')}},
  {"1111 10aa dddd llzz", "mov%s\t#%1, %0",   op::move, {memory('d'), simm}, "----", sbwl},
  {"1111 10aa dddd ll11", "*unknown*",        op::unknown, {memory('d'), simm}},

  // Page FC: register and memory operands.
  {"1111 1100 0000 0011 ssss dddd", "sbb\t%1, %0",      op::sbb, {rd, rs}, "OSZC"},
  {"1111 1100 0000 0111 ssss dddd", "neg\t%2, %0",      op::sub, {rd, value(0), rs}, "OSZC"},
  {"1111 1100 0000 1011 ssss dddd", "adc\t%1, %0",      op::adc, {rd, rs}, "OSZC"},
  {"1111 1100 0000 1111 ssss dddd", "abs\t%1, %0",      op::abs, {rd, rs}, "OSZ-"},
  {"1111 1100 0001 00aa ssss dddd", "max\t%1%S1, %0",   op::max, {rd, ubyte}},
  {"1111 1100 0001 01aa ssss dddd", "min\t%1%S1, %0",   op::min, {rd, ubyte}},
  {"1111 1100 0001 10aa ssss dddd", "emul\t%1%S1, %0",  op::emul, {rd, ubyte}},
  {"1111 1100 0001 11aa ssss dddd", "emulu\t%1%S1, %0", op::emulu, {rd, ubyte}},
  {"1111 1100 0010 00aa ssss dddd", "div\t%1%S1, %0",   op::div, {rd, ubyte}, "O---"},
  {"1111 1100 0010 01aa ssss dddd", "divu\t%1%S1, %0",  op::divu, {rd, ubyte}, "O---"},
  {"1111 1100 0011 00aa ssss dddd", "tst\t%1%S1, %2",   op::bit_and, {none, ubyte, rd}, "-SZ-"},
  {"1111 1100 0011 01aa ssss dddd", "xor\t%1%S1, %0",   op::bit_xor, {rd, ubyte}, "-SZ-"},
  {"1111 1100 0011 1011 ssss dddd", "not\t%1, %0",      op::bit_xor, {rd, rs, value(-1)}, "-SZ-"},
  {"1111 1100 0100 00aa ssss dddd", "xchg\t%1%S1, %0",  op::xchg, {rd, ubyte}},
  {"1111 1100 0100 01aa ssss dddd", "itof\t%1%S1, %0",  op::itof, {rd, ubyte}, "-SZ-"},
  {"1111 1100 0110 00aa dddd ssss", "bset\t%1, %0%S0",  op::bset, {memory('d'), rs}, "----", always_byte},
  {"1111 1100 0110 01aa dddd ssss", "bclr\t%1, %0%S0",  op::bclr, {memory('d'), rs}, "----", always_byte},
  {"1111 1100 0110 10aa dddd ssss", "btst\t%2, %1%S1",  op::btst, {none, memory('d'), rs}, "--ZC", always_byte},
  {"1111 1100 0110 11aa dddd ssss", "bnot\t%1, %0%S0",  op::bnot, {memory('d'), rs}, "----", always_byte},
  {"1111 1100 1000 00aa ssss dddd", "fsub\t%1%S1, %0",  op::fsub, {rd, memory('s')}, "-SZ-"},
  {"1111 1100 1000 01aa ssss dddd", "fcmp\t%1%S1, %0",  op::fcmp, {rd, memory('s')}, "OSZ-"},
  {"1111 1100 1000 10aa ssss dddd", "fadd\t%1%S1, %0",  op::fadd, {rd, memory('s')}, "-SZ-"},
  {"1111 1100 1000 11aa ssss dddd", "fmul\t%1%S1, %0",  op::fmul, {rd, memory('s')}, "-SZ-"},
  {"1111 1100 1001 00aa ssss dddd", "fdiv\t%1%S1, %0",  op::fdiv, {rd, memory('s')}, "-SZ-"},
  {"1111 1100 1001 01aa ssss dddd", "ftoi\t%1%S1, %0",  op::ftoi, {rd, memory('s')}, "-SZ-"},
  {"1111 1100 1001 10aa ssss dddd", "round\t%1%S1, %0", op::round, {rd, memory('s')}, "-SZ-"},
  {"1111 1100 1101 zzaa dddd cccc", "sc%1%s\t%0",       op::store_condition, {memory('d'), cond}, "----", bwl},
  {"1111 1100 111i iiaa dddd 1111", "bnot\t#%1, %0%S0", op::bnot, {memory('d'), quick}, "----", always_byte},
  {"1111 1100 111i iiaa dddd cccc", "bm%2\t#%1, %0%S0", op::conditional_bit_move, {memory('d'), quick, cond}, "----", always_byte},

  // Page FD: the accumulator, stepping moves, shifts and immediates.
  {"1111 1101 0000 0000 ssss dddd", "mulhi\t%1, %2",     op::mulhi, {none, rs, rd}},
  {"1111 1101 0000 0001 ssss dddd", "mullo\t%1, %2",     op::mullo, {none, rs, rd}},
  {"1111 1101 0000 0100 ssss dddd", "machi\t%1, %2",     op::machi, {none, rs, rd}},
  {"1111 1101 0000 0101 ssss dddd", "maclo\t%1, %2",     op::maclo, {none, rs, rd}},
  {"1111 1101 0001 0111 0000 ssss", "mvtachi\t%1",       op::mvtachi, {none, rs}},
  {"1111 1101 0001 0111 0001 ssss", "mvtaclo\t%1",       op::mvtaclo, {none, rs}},
  {"1111 1101 0001 1000 0000 0000", "racw\t#%1",         op::racw, {none, value(1)}},
  {"1111 1101 0001 1000 0001 0000", "racw\t#%1",         op::racw, {none, value(2)}},
  {"1111 1101 0001 1111 0000 dddd", "mvfachi\t%0",       op::mvfachi, {rd}},
  {"1111 1101 0001 1111 0001 dddd", "mvfaclo\t%0",       op::mvfaclo, {rd}},
  {"1111 1101 0001 1111 0010 dddd", "mvfacmi\t%0",       op::mvfacmi, {rd}},
  {"1111 1101 0010 00zz dddd ssss", "mov%s\t%1, %0",     op::move, {postinc('d'), rs}, "----", sbwl},
  {"1111 1101 0010 01zz dddd ssss", "mov%s\t%1, %0",     op::move, {predec('d'), rs}, "----", sbwl},
  {"1111 1101 0010 10zz ssss dddd", "mov%s\t%1, %0",     op::move, {rd, postinc('s')}, "----", sbwl},
  {"1111 1101 0010 11zz ssss dddd", "mov%s\t%1, %0",     op::move, {rd, predec('s')}, "----", sbwl},
  {"1111 1101 0011 10zz ssss dddd", "movu%s\t%1, %0",    op::move, {rd, postinc('s')}, "----", ubwl},
  {"1111 1101 0011 11zz ssss dddd", "movu%s\t%1, %0",    op::move, {rd, predec('s')}, "----", ubwl},
  {"1111 1101 0110 0000 ssss dddd", "shlr\t%2, %0",      op::shlr, {rd, rd, rs}, "-SZC"},
  {"1111 1101 0110 0001 ssss dddd", "shar\t%2, %0",      op::shar, {rd, rd, rs}, "0SZC"},
  {"1111 1101 0110 0010 ssss dddd", "shll\t%2, %0",      op::shll, {rd, rd, rs}, "OSZC"},
  {"1111 1101 0110 0100 ssss dddd", "rotr\t%1, %0",      op::rotr, {rd, rs}, "-SZC"},
  {"1111 1101 0110 0101 ssss dddd", "revw\t%1, %0",      op::revw, {rd, rs}},
  {"1111 1101 0110 0110 ssss dddd", "rotl\t%1, %0",      op::rotl, {rd, rs}, "-SZC"},
  {"1111 1101 0110 0111 ssss dddd", "revl\t%1, %0",      op::revl, {rd, rs}},
  {"1111 1101 0110 100d ssss dddd", "mvtc\t%1, %0",      op::move, {control('d'), rs}},
  {"1111 1101 0110 101s ssss dddd", "mvfc\t%1, %0",      op::move, {rd, control('s')}},
  {"1111 1101 0110 110i iiii dddd", "rotr\t#%1, %0",     op::rotr, {rd, quick}, "-SZC"},
  {"1111 1101 0110 111i iiii dddd", "rotl\t#%1, %0",     op::rotl, {rd, quick}, "-SZC"},
  {"1111 1101 0111 ll00 0010 dddd", "adc\t#%1, %0",      op::adc, {rd, simm}, "OSZC"},
  {"1111 1101 0111 ll00 0100 dddd", "max\t#%1, %0",      op::max, {rd, simm}},
  {"1111 1101 0111 ll00 0101 dddd", "min\t#%1, %0",      op::min, {rd, simm}},
  {"1111 1101 0111 ll00 0110 dddd", "emul\t#%1, %0",     op::emul, {rd, simm}},
  {"1111 1101 0111 ll00 0111 dddd", "emulu\t#%1, %0",    op::emulu, {rd, simm}},
  {"1111 1101 0111 ll00 1000 dddd", "div\t#%1, %0",      op::div, {rd, simm}, "O---"},
  {"1111 1101 0111 ll00 1001 dddd", "divu\t#%1, %0",     op::divu, {rd, simm}, "O---"},
  {"1111 1101 0111 ll00 1100 ssss", "tst\t#%1, %2",      op::bit_and, {none, simm, rs}, "-SZ-"},
  {"1111 1101 0111 ll00 1101 dddd", "xor\t#%1, %0",      op::bit_xor, {rd, simm}, "-SZ-"},
  {"1111 1101 0111 ll00 1110 dddd", "stz\t#%1, %0",      op::conditional_store, {rd, simm, if_zero}},
  {"1111 1101 0111 ll00 1111 dddd", "stnz\t#%1, %0",     op::conditional_store, {rd, simm, if_not_zero}},
  {"1111 1101 0111 0010 0000 dddd", "fsub\t#%1, %0",     op::fsub, {rd, uimm(4)}, "-SZ-"},
  {"1111 1101 0111 0010 0001 dddd", "fcmp\t#%1, %0",     op::fcmp, {rd, uimm(4)}, "OSZ-"},
  {"1111 1101 0111 0010 0010 dddd", "fadd\t#%1, %0",     op::fadd, {rd, uimm(4)}, "-SZ-"},
  {"1111 1101 0111 0010 0011 dddd", "fmul\t#%1, %0",     op::fmul, {rd, uimm(4)}, "-SZ-"},
  {"1111 1101 0111 0010 0100 dddd", "fdiv\t#%1, %0",     op::fdiv, {rd, uimm(4)}, "-SZ-"},
  {"1111 1101 0111 ll11 000d dddd", "mvtc\t#%1, %0",     op::move, {control('d'), simm}},
  {"1111 1101 100i iiii ssss dddd", "shlr\t#%2, %1, %0", op::shlr, {rd, rs, quick}, "-SZC"},
  {"1111 1101 101i iiii ssss dddd", "shar\t#%2, %1, %0", op::shar, {rd, rs, quick}, "0SZC"},
  {"1111 1101 110i iiii ssss dddd", "shll\t#%2, %1, %0", op::shll, {rd, rs, quick}, "OSZC"},
  {"1111 1101 111i iiii 1111 dddd", "bnot\t#%1, %0",     op::bnot, {rd, quick}},
  {"1111 1101 111i iiii cccc dddd", "bm%2\t#%1, %0%S0",  op::conditional_bit_move, {rd, quick, cond}},

  // Page FE: indexed moves.
  {"1111 1110 00zz xxxx bbbb ssss", "mov%s\t%0, [%1, %2]",  op::indexed_store, {rs, reg('x'), reg('b')}, "----", sbwl},
  {"1111 1110 01zz xxxx bbbb dddd", "mov%s\t[%1, %2], %0",  op::indexed_load, {rd, reg('x'), reg('b')}, "----", sbwl},
  {"1111 1110 11zz xxxx bbbb dddd", "movu%s\t[%1, %2], %0", op::indexed_load, {rd, reg('x'), reg('b')}, "----", ubwl},

  // Page FF: three registers.
  {"1111 1111 0000 dddd ssss bbbb", "sub\t%2, %1, %0",  op::sub, {rd, reg('b'), rs}, "OSZC"},
  {"1111 1111 0010 dddd ssss bbbb", "add\t%2, %1, %0",  op::add, {rd, reg('b'), rs}, "OSZC"},
  {"1111 1111 0011 dddd ssss bbbb", "mul \t%2, %1, %0", op::mul, {rd, reg('b'), rs}},
  {"1111 1111 0100 dddd ssss bbbb", "and\t%2, %1, %0",  op::bit_and, {rd, reg('b'), rs}, "-SZ-"},
  {"1111 1111 0101 dddd ssss bbbb", "or\t%2, %1, %0",   op::bit_or, {rd, reg('b'), rs}, "-SZ-"},
};
// clang-format on

constexpr auto encodings_by_first_byte = [] {
  // The spans start out empty, and a byte that begins no row keeps its empty span. The decoder's
  // loop then has nothing to try and leaves the operation unknown, with one byte counted.
  std::array<std::span<const rx_encoding>, 256> runs;
  for (uint32_t byte = 0; byte < runs.size(); ++byte) {
    const rx_encoding* first = nullptr;
    for (const rx_encoding& encoding : encodings) {
      // The first opcode byte sits at the top of the 32-bit word, as in the decoder, and the count
      // of 1 limits the test to that byte.
      if (!encoding.matches(byte << 24, 1))
        continue;
      // Set once, at the first match, so the front of a run that is not empty is a row that
      // matches the byte. The checks below rely on this.
      if (!first)
        first = &encoding;
      // Each further match moves the end of the run, so 0x7e gets the rows from not to popc. A run
      // is one unbroken stretch of the table and may enclose rows that do not match, which is why
      // the decoder still tests each row. Table order is kept, so the first match in a run is also
      // the first in the whole table.
      runs[byte] = {first, &encoding + 1};
    }
  }
  // The spans point into the table, and both live as long as the program, so nothing is copied or
  // freed.
  return runs;
}();

// Looks only at operand 0, so a row for a branch to a label must put its target there. Jumps
// through a register have a register rule in that place and do not count.
constexpr bool is_branch_to_label(const rx_encoding& encoding) {
  const rx_operand_form target = encoding.operands[0].form;
  return target == form::short_branch || target == form::branch_target;
}

// A byte begins a branch to a label just when it begins one of the branch forms. Then it decodes
// whatever follows it, by the first row of its run: an opcode of one byte, followed by a distance
// of the form's width or with the distance in its low three bits, a call just for the BSR family.
constexpr bool decodes_as_its_branch_form(uint8_t byte) {
  const std::span<const rx_encoding> run = encodings_by_first_byte[byte];
  // The check works in both directions: a byte that begins no branch form may have no branch row
  // in its run. This covers the whole run, so a branch row merely enclosed between two matching
  // rows fails it as well.
  if (!rx_begins_branch(byte))
    return std::ranges::none_of(run, is_branch_to_label);
  // Looked up only once rx_begins_branch has accepted the byte, because the result is dereferenced
  // below without a test for null.
  const rx_branch_form* branch = rx_branch_of_opcode(byte);
  // The test for an empty run has to come first, since front() needs an element. Looking at the
  // front row is enough because it matches the byte and is the first that the decoder tries.
  if (run.empty() || !is_branch_to_label(run.front()))
    return false;

  const rx_encoding& row = run.front();
  const rx_operand_rule& distance = row.operands[0];
  const bool in_opcode = distance.form == form::short_branch;
  // For a target() rule the constant is the number of distance bytes, 3 for bra.a. A short branch
  // has no bytes after its opcode, so it counts as 0.
  const auto field_bytes = static_cast<uint32_t>(in_opcode ? 0 : distance.constant);
  // By now a rule's field is a mask over the decoder's opcode word and no longer a letter. The
  // distance bits of the first byte therefore have to be moved to the top byte before they can be
  // compared.
  constexpr uint32_t short_distance_field = uint32_t{rx_short_distance_mask} << 24;
  // A one-byte opcode makes the decoder accept the row without looking at what follows. For 0x04,
  // bra.a, one opcode byte and three distance bytes must equal a form of length 4; for a short
  // branch the sum is 1 + 0.
  return row.opcode_bytes == 1 && in_opcode == branch->holds_distance_in_opcode() &&
         (!in_opcode || distance.field == short_distance_field) &&
         field_bytes == branch->field_bytes && row.opcode_bytes + field_bytes == branch->length &&
         (row.operation == op::call) == (branch->family == rx_branch_family::bsr);
}

static_assert(
    [] {
      // The index is wider than a byte on purpose: a uint8_t would wrap from 255 to 0 and the loop
      // would never end.
      for (unsigned byte = 0; byte < encodings_by_first_byte.size(); ++byte) {
        if (!decodes_as_its_branch_form(static_cast<uint8_t>(byte)))
          return false;
      }
      return true;
    }(),
    "the decoder's branches to a label differ from the branch forms");

// A branch's mnemonic ends with the suffix that names the width of its distance: in the opcode, or
// in that many bytes after it. Through a register, it is that of a long word.
constexpr bool spells_its_width(const rx_encoding& encoding) {
  using suffix = rx_size_suffix;
  // Indexed by the number of distance bytes, so the order matters: 0 for a distance in the opcode,
  // then 1, 2 and 3.
  constexpr suffix by_width[] = {suffix::s, suffix::b, suffix::w, suffix::a};
  const std::string_view text = encoding.syntax_template;
  // The mnemonic ends at the tab. A template without one, such as that of rts, has no operands,
  // and substr then returns the whole text.
  const std::string_view mnemonic = text.substr(0, text.find('\t'));
  if (is_branch_to_label(encoding)) {
    const rx_operand_rule& distance = encoding.operands[0];
    const int32_t width = distance.form == form::short_branch ? 0 : distance.constant;
    // The suffix comes last even in conditional branches, where the condition stands before it as
    // in "b%1.s". For bra.a the width is 3 and selects the suffix a. A width above 3 would index
    // past the array, which stops compilation because this is evaluated as a constant.
    return mnemonic.ends_with(rx_size_suffix_name(by_width[width]));
  }
  // Chosen by operation and not by operand: jmp and jsr also go through a register, but they are a
  // plain branch and call and carry no suffix, so they are not held to this rule.
  const bool by_register =
      encoding.operation == op::branch_by_register || encoding.operation == op::call_by_register;
  // Rows that are no branch at all pass here, which lets the assertion run over the whole table.
  return !by_register || mnemonic.ends_with(rx_size_suffix_name(suffix::l));
}
static_assert(std::ranges::all_of(encodings, spells_its_width),
              "a branch's suffix differs from the width of its distance");

}  // namespace

// A byte cannot exceed the 256 entries, so the index needs no check. The rows returned agree with
// the first byte at most, and the caller must still match the rest of the opcode, in the order
// given.
std::span<const rx_encoding> rx_encodings_for(uint8_t first_byte) {
  return encodings_by_first_byte[first_byte];
}

}  // namespace marlkit
