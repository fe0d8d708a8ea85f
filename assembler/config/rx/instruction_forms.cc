/*
 * Holds the table that spells out each instruction form, along with the small compile-time helpers
 * its rows are written in. A row joins mnemonics and a syntax to base opcode bytes, up to six
 * encoding steps that fill them in, and sometimes a guard. Row order matters: among rows written
 * alike the first whose guard is met is taken, so the narrow, short encodings stand first and a
 * row without a guard ends each such group. Branch rows draw their opcodes and distance widths
 * from the branch table, and a check at compile time ties the two together. The rest of the
 * assembler reaches the rows through one span.
 */
#include "assembler/config/rx/instruction_forms.h"

#include <algorithm>

#include "objfile/rx/branch_forms.h"

namespace marlkit::qs {
namespace {

using enum form_value;
using enum form_guard;
using enum rx_branch_family;

// Puts a constant into `width` opcode bits; the default of four suits a register number. A field
// may cross a byte border: for "bset #17, r2" on 78 00, at(7, imm, 5) puts the top bit of 10001
// into the first byte and the other four into the second, which with Rd gives 79 12. A three-bit
// register field can hold just r0 to r7, so the rows that use one have a guard for that.
constexpr encoding_step at(uint8_t position, form_value source, uint8_t width = 4) {
  return {step_kind::field, source, position, width};
}
// The two bits at `position` tell how many displacement bytes follow, and a displacement of zero
// needs none. In the move from memory to memory the source's step stands before that of `dsp2`,
// because operand bytes are appended one after the other and the source's come first.
constexpr encoding_step dsp_at(uint8_t position, form_value source = dsp) {
  return {step_kind::displacement, source, position};
}
// For most kinds `position` is where the two-bit length code goes, with 0 standing for four bytes.
// "sub #20, r3" uses the negated kind on 70 33: -20 fits one byte, so the code is 1 and the result
// is 71 33 ec. A value of 200 needs two bytes, since the bytes are signed and one reaches only
// 127. The rounding shift has no length code and keeps its value at `position` instead.
constexpr encoding_step imm_at(uint8_t position, step_kind kind = step_kind::immediate) {
  return {kind, imm, position};
}
// `bytes` lands in the step's width, where 0 means that the distance lies in the opcode's own low
// bits. The position is not used.
constexpr encoding_step distance(uint8_t bytes) {
  return {step_kind::distance, label, 0, bytes};
}
// Such a step adds no bits to the opcode. It carries only the message, so the source, position and
// width keep their defaults.
constexpr encoding_step check(step_kind kind, const char* complaint) {
  return {.kind = kind, .complaint = complaint};
}
// Closes a group of rows written alike when the guarded ones before it did not fit, so the user
// gets the precise reason. "pushc" with a control register above the first 16 passes over its
// low_control row and ends here. Dropping the refusal row would leave the group without an
// unguarded last row, which the parser counts on.
constexpr encoding_step refuse(const char* complaint) {
  return check(step_kind::refusal, complaint);
}

// A branch starts out in this form: its opcode, and the distance after it or in it.
constexpr opcode_bytes branch(rx_branch_family family, unsigned length) {
  // `length` is the size of the whole branch in bytes: 1 for .s, 2 for .b, 3 for .w and 4 for .a.
  // Conditional rows lay the condition over this base, in bit 4 of the one-byte form, the low four
  // bits of the two-byte form and bit 7 of the three-byte form.
  return {rx_branch(family, length).opcode};
}
// A row has to pass the same family and length here as to branch(), or the opcode would announce a
// distance of another size than the one that follows it.
constexpr encoding_step distance_of(rx_branch_family family, unsigned length) {
  return distance(rx_branch(family, length).field_bytes);
}
// Stands in the rows for a plain label, after those guarded by label_fits. A label that is not a
// constant meets none of those guards and arrives here, in the family's shortest form, which
// relaxation may lengthen. For bsr that is the three-byte form.
constexpr encoding_step relaxable{step_kind::relaxable};
// Saves the length code and the extra bytes. "mov.l r1, 20[r2]" counts 20 as 5 units of four
// bytes; 00101 is split as 0010 in bits 5 to 8 and 1 in bit 12, and the instruction becomes a1 29.
// The guard turns away a displacement of zero, which the next row then encodes.
constexpr encoding_step dsp5{step_kind::short_displacement, dsp};
// The same five bits in other places, because here bits 9 to 11 hold the register. "mov.b #7,
// 17[r3]" has 17 as 10001, with the top bit in bit 8 and the rest in bits 12 to 15, giving 3c b1
// 07. Zero is allowed, so a displacement that is left out also takes this form.
constexpr encoding_step store_dsp5{step_kind::short_store_offset, dsp};
// Has no length code, so the operand takes one byte however small it is. In the mov and cmp rows
// the imm_8_bits guard has already limited the value to 255.
constexpr encoding_step unsigned_byte{step_kind::unsigned_operand, imm, 0, 1};
constexpr encoding_step signed_byte{step_kind::signed_operand, imm, 0, 1};
// The floating-point immediates have no length field, so all four bytes are written even for a
// small value.
constexpr encoding_step four_bytes{step_kind::signed_operand, imm, 0, 4};
// The operand is written in bytes but stored in words: "rtsd #16" stores 4.
constexpr encoding_step frame_size{step_kind::frame_size};

// Kept apart from the order check because the row for a single register needs only this one. That
// row turns "pushm r3-r3" into 7e a3, the same bytes as "push.l r3".
constexpr encoding_step pushm_first = check(step_kind::not_r0, "PUSHM cannot push R0");
// Equal registers do not get as far as this check, since the one_register row stands first and
// takes them.
constexpr encoding_step pushm_order =
    check(step_kind::ascending, "PUSHM first reg must be <= second reg");
constexpr encoding_step popm_first = check(step_kind::not_r0, "POPM cannot pop R0");
constexpr encoding_step popm_order =
    check(step_kind::ascending, "POPM first reg must be <= second reg");
constexpr encoding_step rtsd_first = check(step_kind::not_r0, "RTSD cannot pop R0");
// There is no row for a single register here, so "rtsd #16, r3-r3" passes this check as a range of
// one.
constexpr encoding_step rtsd_order =
    check(step_kind::ascending, "RTSD first reg must be <= second reg");

// The numbers must fit three bits for the register and memory rows. "add r1, r2" puts 2 into bits
// 3 to 5 of 43 and gives 4b 12, while "add #5, r3" puts it into the low bits of 60 and gives 62
// 53. The longer immediates number their operations differently and therefore have lists of their
// own.
constexpr std::string_view basic_ops = "sub=0 cmp=1 add=2 mul=3 and=4 or=5";
// Numbers up to 17 need the six-bit field of the register form: "max r1, r2" shifts 4 into the
// second byte and gives fc 13 12.
constexpr std::string_view extended_ops =
    "max=4 min=5 emul=6 emulu=7 div=8 divu=9 tst=12 xor=13 xchg=16 itof=17";
// A separate list because the immediate rows take other mnemonics and have only four bits for the
// number, too few for xchg and itof. sbb is absent since it is encoded as adc, number 2, of the
// inverted value: "sbb #5" adds -6 with carry.
constexpr std::string_view extended_immediate_ops =
    "adc=2 max=4 min=5 emul=6 emulu=7 div=8 divu=9 tst=12 xor=13 stz=14 stnz=15";
constexpr std::string_view float_ops = "fsub=0 fcmp=1 fadd=2 fmul=3 fdiv=4";
// Encoded like the operations above, but with no immediate row. Merging the two lists would make
// "ftoi #imm, Rd" a valid statement.
constexpr std::string_view float_conversions = "ftoi=5 round=6";
// Only the rows that take the bit number from a register use the whole list. With an immediate,
// bnot shares its opcode with bmcnd and fills the condition field with 15.
constexpr std::string_view bit_ops = "bset=0 bclr=1 btst=2 bnot=3";
// With the count in a register these share their opcode with the rotations and reversals, which
// continue the numbering from 4 to 7. A number changed here must not collide with those.
constexpr std::string_view shifts = "shlr=0 shar=1 shll=2";

// clang-format off
constexpr instruction_form forms[] = {
  // Without operands
  {"brk=0 dbt=1 rts=2 nop=3",           "",     {0x00},       {at(4, op)}},
  {"scmpu=0 smovu=1 smovb=2 smovf=3",   "",     {0x7f, 0x83}, {at(12, op, 2)}},
  {"suntil=0 swhile=1 sstr=2 rmpa=3",   ".sz?", {0x7f, 0x80}, {at(12, op, 2), at(14, size, 2)}},
  {"satr=3 rtfi=4 rte=5 wait=6",        "",     {0x7f, 0x90}, {at(12, op)}},

  // Branches. A constant target is an address, but its size as a number chooses the form.
  {"bra",  "label",    branch(bra, 1), {distance_of(bra, 1)}, label_fits},
  {"bra",  "label",    branch(bra, 2), {distance_of(bra, 2)}, label_fits},
  {"bra",  "label",    branch(bra, 3), {distance_of(bra, 3)}, label_fits},
  {"bra",  "label",    branch(bra, 4), {distance_of(bra, 4)}, label_fits},
  {"bra",  "label",    branch(bra, 1), {relaxable, distance_of(bra, 1)}},
  {"bra",  ".s label", branch(bra, 1), {distance_of(bra, 1)}},
  {"bra",  ".b label", branch(bra, 2), {distance_of(bra, 2)}},
  {"bra",  ".w label", branch(bra, 3), {distance_of(bra, 3)}},
  {"bra",  ".a label", branch(bra, 4), {distance_of(bra, 4)}},
  {"bsr",  "label",    branch(bsr, 3), {distance_of(bsr, 3)}, label_fits},
  {"bsr",  "label",    branch(bsr, 4), {distance_of(bsr, 4)}, label_fits},
  {"bsr",  "label",    branch(bsr, 3), {relaxable, distance_of(bsr, 3)}},
  {"bsr",  ".w label", branch(bsr, 3), {distance_of(bsr, 3)}},
  {"bsr",  ".a label", branch(bsr, 4), {distance_of(bsr, 4)}},
  {"bcnd", "label",    branch(beq, 1), {relaxable, at(4, cond, 1), distance_of(beq, 1)}, eq_or_ne},
  {"bcnd", "label",    branch(bcnd, 2), {relaxable, at(4, cond), distance_of(bcnd, 2)}},
  {"bcnd", ".s label", branch(beq, 1), {at(4, cond, 1), distance_of(beq, 1)}, eq_or_ne},
  {"bcnd", ".s label", {},             {refuse("Only BEQ and BNE may have .S")}},
  {"bcnd", ".b label", branch(bcnd, 2), {at(4, cond), distance_of(bcnd, 2)}},
  {"bcnd", ".w label", branch(beq, 3), {at(7, cond, 1), distance_of(beq, 3)}, eq_or_ne},
  {"bcnd", ".w label", {},             {refuse("Only BEQ and BNE may have .W")}},
  {"bra=4 bsr=5", ".l? Rs", {0x7f, 0x00}, {at(8, op), at(12, Rs)}},
  {"jmp=0 jsr=1", "Rs",     {0x7f, 0x00}, {at(8, op), at(12, Rs)}},

  // Moving an immediate
  {"mov", ".b #imm, dsp?[Rd]", {0x3c, 0x00}, {store_dsp5, at(9, Rd, 3), signed_byte}, short_store},
  {"mov", ".w #imm, dsp?[Rd]", {0x3d, 0x00}, {store_dsp5, at(9, Rd, 3), signed_byte}, short_store},
  {"mov", ".l #imm, dsp?[Rd]", {0x3e, 0x00}, {store_dsp5, at(9, Rd, 3), signed_byte}, short_store},
  {"mov", ".b #imm, dsp?[Rd]", {0xf8, 0x04}, {at(8, Rd), dsp_at(6), imm_at(12, step_kind::marked_byte)}},
  {"mov", ".w #imm, dsp?[Rd]", {0xf8, 0x01}, {at(8, Rd), dsp_at(6), imm_at(12)}},
  {"mov", ".l #imm, dsp?[Rd]", {0xf8, 0x02}, {at(8, Rd), dsp_at(6), imm_at(12)}},
  {"mov", ".l? #imm, Rd",      {0x66, 0x00}, {at(8, imm), at(12, Rd)}, imm_4_bits},
  {"mov", ".l? #imm, Rd",      {0x75, 0x40}, {at(12, Rd), unsigned_byte}, imm_8_bits},
  {"mov", ".l? #imm, Rd",      {0xfb, 0x02}, {at(8, Rd), imm_at(12)}},

  // Moving between registers and memory
  {"mov", ".sz? Rs, Rd",              {0xcf, 0x00}, {at(2, size, 2), at(8, Rs), at(12, Rd)}},
  {"mov", ".sz? Rs, [Rd]",            {0xc3, 0x00}, {at(2, size, 2), at(8, Rd), at(12, Rs)}},
  {"mov", ".sz? [Rs], Rd",            {0xcc, 0x00}, {at(2, size, 2), at(8, Rs), at(12, Rd)}},
  {"mov", ".sz? Rs, dsp[Rd]",         {0x80, 0x00}, {at(2, size, 2), at(9, Rd, 3), at(13, Rs, 3), dsp5}, short_displacement},
  {"mov", ".sz? Rs, dsp[Rd]",         {0xc3, 0x00}, {at(2, size, 2), at(8, Rd), at(12, Rs), dsp_at(4)}},
  {"mov", ".sz? dsp[Rs], Rd",         {0x88, 0x00}, {at(2, size, 2), at(9, Rs, 3), at(13, Rd, 3), dsp5}, short_displacement},
  {"mov", ".sz? dsp[Rs], Rd",         {0xcc, 0x00}, {at(2, size, 2), at(8, Rs), at(12, Rd), dsp_at(6)}},
  {"mov", ".sz? dsp?[Rs], dsp2?[Rd]", {0xc0, 0x00}, {at(2, size, 2), at(8, Rs), at(12, Rd), dsp_at(6), dsp_at(4, dsp2)}},
  {"mov", ".sz? Rs, [Rd+]",    {0xfd, 0x20, 0x00}, {at(14, size, 2), at(16, Rd), at(20, Rs)}},
  {"mov", ".sz? Rs, [-Rd]",    {0xfd, 0x24, 0x00}, {at(14, size, 2), at(16, Rd), at(20, Rs)}},
  {"mov", ".sz? [Rs+], Rd",    {0xfd, 0x28, 0x00}, {at(14, size, 2), at(16, Rs), at(20, Rd)}},
  {"mov", ".sz? [-Rs], Rd",    {0xfd, 0x2c, 0x00}, {at(14, size, 2), at(16, Rs), at(20, Rd)}},
  {"mov", ".sz? Rs, [Ri, Rb]", {0xfe, 0x00, 0x00}, {at(10, size, 2), at(12, Ri), at(16, Rb), at(20, Rs)}},
  {"mov", ".sz? [Ri, Rb], Rd", {0xfe, 0x40, 0x00}, {at(10, size, 2), at(12, Ri), at(16, Rb), at(20, Rd)}},

  {"movu", ".bw? Rs, Rd",       {0x5b, 0x00}, {at(5, size, 1), at(8, Rs), at(12, Rd)}},
  {"movu", ".bw? [Rs], Rd",     {0x58, 0x00}, {at(5, size, 1), at(8, Rs), at(12, Rd)}},
  {"movu", ".bw? dsp[Rs], Rd",  {0xb0, 0x00}, {at(4, size, 1), at(9, Rs, 3), at(13, Rd, 3), dsp5}, short_displacement},
  {"movu", ".bw? dsp[Rs], Rd",  {0x58, 0x00}, {at(5, size, 1), at(8, Rs), at(12, Rd), dsp_at(6)}},
  {"movu", ".bw? [Rs+], Rd",    {0xfd, 0x38, 0x00}, {at(15, size, 1), at(16, Rs), at(20, Rd)}},
  {"movu", ".bw? [-Rs], Rd",    {0xfd, 0x3c, 0x00}, {at(15, size, 1), at(16, Rs), at(20, Rd)}},
  {"movu", ".bw? [Ri, Rb], Rd", {0xfe, 0xc0, 0x00}, {at(10, size, 2), at(12, Ri), at(16, Rb), at(20, Rd)}},

  // The stack
  {"push",  ".sz? Rs",       {0x7e, 0x80}, {at(10, size, 2), at(12, Rs)}},
  {"push",  ".sz? dsp?[Rs]", {0xf4, 0x08}, {at(14, size, 2), at(8, Rs), dsp_at(6)}},
  {"pop",   "Rd",            {0x7e, 0xb0}, {at(12, Rd)}},
  {"pushc", "CR",            {0x7e, 0xc0}, {at(12, CR)}, low_control},
  {"pushc", "CR",            {},           {refuse("PUSHC can only push the first 16 control registers")}},
  {"popc",  "CR",            {0x7e, 0xe0}, {at(12, CR)}, low_control},
  {"popc",  "CR",            {},           {refuse("POPC can only pop the first 16 control registers")}},
  {"pushm", "Rs-Rt",         {0x7e, 0xa0}, {at(12, Rs), pushm_first}, one_register},
  {"pushm", "Rs-Rt",         {0x6e, 0x00}, {at(8, Rs), at(12, Rt), pushm_first, pushm_order}},
  {"popm",  "Rs-Rt",         {0x7e, 0xb0}, {at(12, Rs), popm_first}, one_register},
  {"popm",  "Rs-Rt",         {0x6f, 0x00}, {at(8, Rs), at(12, Rt), popm_first, popm_order}},
  {"rtsd",  "#imm",          {0x67},       {frame_size}},
  {"rtsd",  "#imm, Rs-Rt",   {0x3f, 0x00}, {at(8, Rs), at(12, Rt), frame_size, rtsd_first, rtsd_order}},

  // The processor's state
  {"setpsw", "flag",     {0x7f, 0xa0},       {at(12, flag)}},
  {"clrpsw", "flag",     {0x7f, 0xb0},       {at(12, flag)}},
  {"int",    "#imm",     {0x75, 0x60},       {unsigned_byte}},
  {"mvtipl", "#imm",     {0x75, 0x70, 0x00}, {at(20, imm)}},
  {"mvtc",   "Rs, CR",   {0xfd, 0x68, 0x00}, {at(16, Rs), {step_kind::control_register, CR, 15}}},
  {"mvtc",   "#imm, CR", {0xfd, 0x73, 0x00}, {at(19, CR, 5), imm_at(12)}},
  {"mvfc",   "CR, Rd",   {0xfd, 0x6a, 0x00}, {at(15, CR, 5), at(20, Rd)}},

  // The common arithmetic, which has the short opcodes. A long subtraction adds the negative.
  {basic_ops, "#imm, Rd",     {0x60, 0x00}, {at(4, op), at(8, imm), at(12, Rd)}, imm_4_bits},
  {"cmp",     "#imm, Rd",     {0x75, 0x50}, {at(12, Rd), unsigned_byte}, imm_8_bits},
  {"cmp=0 mul=1 and=2 or=3", "#imm, Rd", {0x74, 0x00}, {at(8, op), at(12, Rd), imm_at(6)}},
  {"add",     "#imm, Rd",     {0x70, 0x00}, {at(8, Rd), at(12, Rd), imm_at(6)}},
  {"add",     "#imm, Rs, Rd", {0x70, 0x00}, {at(8, Rs), at(12, Rd), imm_at(6)}},
  {"sub",     "#imm, Rd",     {0x70, 0x00}, {at(8, Rd), at(12, Rd), imm_at(6, step_kind::negated_immediate)}},
  {basic_ops, "Rs, Rd",           {0x43, 0x00},       {at(3, op, 3), at(8, Rs), at(12, Rd)}},
  {basic_ops, "dsp?[Rs].ub, Rd",  {0x40, 0x00},       {at(3, op, 3), at(8, Rs), at(12, Rd), dsp_at(6)}},
  {basic_ops, "dsp?[Rs].mi?, Rd", {0x06, 0x00, 0x00}, {at(8, size, 2), at(11, op, 3), at(16, Rs), at(20, Rd), dsp_at(14)}},
  {"sub=0 add=2 mul=3 and=4 or=5", "Rs, Rt, Rd", {0xff, 0x00, 0x00}, {at(8, op), at(12, Rd), at(16, Rs), at(20, Rt)}},

  // The other two-operand instructions. Those in the first row have few memory forms, or none.
  {"sbb=0 neg=1 adc=2 abs=3 not=14", "Rs, Rd", {0xfc, 0x03, 0x00}, {at(8, op, 6), at(16, Rs), at(20, Rd)}},
  {"sbb",        "dsp?[Rs].mi?, Rd", {0x06, 0x20, 0x00, 0x00}, {at(8, size, 2), at(24, Rs), at(28, Rd), dsp_at(14)}},
  {"adc",        "dsp?[Rs].l?, Rd",  {0x06, 0xa0, 0x02, 0x00}, {at(24, Rs), at(28, Rd), dsp_at(14)}},
  {"sbb",        "#imm, Rd",         {0xfd, 0x70, 0x20},       {at(20, Rd), imm_at(12, step_kind::inverted_immediate)}},
  {extended_ops, "Rs, Rd",           {0xfc, 0x03, 0x00},       {at(8, op, 6), at(16, Rs), at(20, Rd)}},
  {extended_ops, "dsp?[Rs].ub, Rd",  {0xfc, 0x00, 0x00},       {at(8, op, 6), at(16, Rs), at(20, Rd), dsp_at(14)}},
  {extended_ops, "dsp?[Rs].mi?, Rd", {0x06, 0x20, 0x00, 0x00}, {at(8, size, 2), at(16, op, 8), at(24, Rs), at(28, Rd), dsp_at(14)}},
  {extended_immediate_ops, "#imm, Rd", {0xfd, 0x70, 0x00},     {at(16, op), at(20, Rd), imm_at(12)}},
  {"not=0 neg=1 abs=2 sat=3 rorc=4 rolc=5", "Rd", {0x7e, 0x00}, {at(8, op), at(12, Rd)}},

  // Single bits and conditions
  {"bset=0 bclr=1 btst=2", "#imm, Rd", {0x78, 0x00}, {at(5, op, 2), at(7, imm, 5), at(12, Rd)}},
  {"bset=0 bclr=1", "#imm, dsp?[Rd].b", {0xf0, 0x00}, {at(8, Rd), at(12, op, 1), at(13, imm, 3), dsp_at(6)}},
  {"btst",  "#imm, dsp?[Rd].b", {0xf4, 0x00},       {at(8, Rd), at(13, imm, 3), dsp_at(6)}},
  {"bnot",  "#imm, Rd",         {0xfd, 0xe0, 0xf0}, {at(11, imm, 5), at(20, Rd)}},
  {"bnot",  "#imm, dsp?[Rd].b", {0xfc, 0xe0, 0x0f}, {at(11, imm, 3), at(16, Rd), dsp_at(14)}},
  {bit_ops, "Rs, Rd",           {0xfc, 0x63, 0x00}, {at(12, op, 2), at(16, Rd), at(20, Rs)}},
  {bit_ops, "Rs, dsp?[Rd].b",   {0xfc, 0x60, 0x00}, {at(12, op, 2), at(16, Rd), at(20, Rs), dsp_at(14)}},
  {"bmcnd", "#imm, Rd",         {0xfd, 0xe0, 0x00}, {at(16, cond), at(11, imm, 5), at(20, Rd)}},
  {"bmcnd", "#imm, dsp?[Rd].b", {0xfc, 0xe0, 0x00}, {at(20, cond), at(11, imm, 3), at(16, Rd), dsp_at(14)}},
  {"sccnd", ".l Rd",            {0xfc, 0xdb, 0x00}, {at(20, cond), at(16, Rd)}},
  {"sccnd", ".sz? dsp?[Rd]",    {0xfc, 0xd0, 0x00}, {at(20, cond), at(12, size, 2), at(16, Rd), dsp_at(14)}},

  // Shifts, rotations and byte reversal
  {shifts, "#imm, Rd",     {0x68, 0x00},       {at(5, op, 2), at(7, imm, 5), at(12, Rd)}},
  {shifts, "#imm, Rs, Rd", {0xfd, 0x80, 0x00}, {at(9, op, 2), at(11, imm, 5), at(16, Rs), at(20, Rd)}},
  {shifts, "Rs, Rd",       {0xfd, 0x60, 0x00}, {at(12, op), at(16, Rs), at(20, Rd)}},
  {"rotr=4 revw=5 rotl=6 revl=7", "Rs, Rd", {0xfd, 0x60, 0x00}, {at(12, op), at(16, Rs), at(20, Rd)}},
  {"rotr=0 rotl=1", "#imm, Rd", {0xfd, 0x6c, 0x00}, {at(14, op, 1), at(15, imm, 5), at(20, Rd)}},

  // The accumulator
  {"mulhi=0 mullo=1 machi=4 maclo=5", "Rs, Rt", {0xfd, 0x00, 0x00}, {at(12, op), at(16, Rs), at(20, Rt)}},
  {"mvtachi=0 mvtaclo=1",             "Rs",     {0xfd, 0x17, 0x00}, {at(16, op), at(20, Rs)}},
  {"mvfachi=0 mvfaclo=1 mvfacmi=2",   "Rd",     {0xfd, 0x1f, 0x00}, {at(16, op), at(20, Rd)}},
  {"racw",                            "#imm",   {0xfd, 0x18, 0x00}, {imm_at(19, step_kind::rounding_shift)}},

  // Floating point
  {float_ops,         "#imm, Rd",        {0xfd, 0x72, 0x00}, {at(16, op), at(20, Rd), four_bytes}},
  {float_ops,         "Rs, Rd",          {0xfc, 0x83, 0x00}, {at(11, op, 3), at(16, Rs), at(20, Rd)}},
  {float_ops,         "dsp?[Rs].l?, Rd", {0xfc, 0x80, 0x00}, {at(11, op, 3), at(16, Rs), at(20, Rd), dsp_at(14)}},
  {float_conversions, "Rs, Rd",          {0xfc, 0x83, 0x00}, {at(11, op, 3), at(16, Rs), at(20, Rd)}},
  {float_conversions, "dsp?[Rs].l?, Rd", {0xfc, 0x80, 0x00}, {at(11, op, 3), at(16, Rs), at(20, Rd), dsp_at(14)}},
};
// clang-format on

// The guard reads the reach of the branch that the opcode begins, and the first step writes the
// distance in that branch's field.
constexpr bool measures_its_distance(const instruction_form& form) {
  if (form.guard != label_fits)
    return true;
  // The opcode is read as the row gives it, before any step has changed it.
  const uint8_t opcode = form.base.bytes[0];
  // The test for a branch comes first, so the lookup's result is dereferenced only for an opcode
  // that begins one. Looking at the first step alone also rejects a guarded row that starts with
  // `relaxable`.
  return rx_begins_branch(opcode) && form.steps[0].kind == step_kind::distance &&
         form.steps[0].width == rx_branch_of_opcode(opcode)->field_bytes;
}
// A row that pairs, say, branch(bra, 2) with distance_of(bra, 3) under this guard stops the build.
static_assert(std::ranges::all_of(forms, measures_its_distance),
              "a form whose label must fit is a branch that begins with its distance");

}  // namespace

// The table has static storage, so pointers to its rows and views of its strings stay valid for
// the whole run. Callers must keep the order of the rows, since it decides between forms written
// alike.
std::span<const instruction_form> instruction_forms() {
  return forms;
}

}  // namespace marlkit::qs
