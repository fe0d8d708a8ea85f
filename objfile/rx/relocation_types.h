// The relocation types of RX ELF files.
#pragma once

#include <array>
#include <cstdint>

namespace marlkit {

// Each type once, and all that is known of it:
// - its name and number;
// - how a generic reader sees its field: the size that it touches, its bits, whether it counts from
//   its place, how it overflows, and its right shift;
// - how the linker fills the field, as an `rx_field` (objfile/rx/link/field.h) would be made of
//   the parenthesised values: the value stored, the bytes touched, their layout, the range of the
//   value after scaling, the scale as a power of two, and whether the range counts whole elements.
//   Empty parentheses: the linker does not support the type;
// - the type that holds the same value in a field one byte shorter, if any (R_RX_NONE if not);
// - its role in a link, an `rx_reloc_role`.
// The enum, the descriptions, the linker's fields, its shortening and the roles are made from this
// list.
// clang-format off
#define RX_RELOC_TYPES(TYPE)                                                                    \
  /* A symbol plus an addend. */                                                                \
  TYPE(R_RX_NONE, 0, one_byte, 0, absolute, none, 0,                                            \
       (), R_RX_NONE, ordinary)                                                                 \
  TYPE(R_RX_DIR32, 1, four_bytes, 32, absolute, signed_field, 0,                                \
       (symbol, 4, data_order, any), R_RX_DIR24S, ordinary)                                     \
  TYPE(R_RX_DIR24S, 2, four_bytes, 24, absolute, signed_field, 0,                               \
       (symbol, 3, data_order, signed_range(24)), R_RX_DIR16S, ordinary)                        \
  TYPE(R_RX_DIR16, 3, two_bytes, 16, absolute, none, 0,                                         \
       (symbol, 2, little, either_range(16)), R_RX_DIR8S, ordinary)                             \
  TYPE(R_RX_DIR16U, 4, two_bytes, 16, absolute, unsigned_field, 0,                              \
       (symbol, 2, little, unsigned_range(16)), R_RX_DIR8U, ordinary)                           \
  TYPE(R_RX_DIR16S, 5, two_bytes, 16, absolute, signed_field, 0,                                \
       (symbol, 2, data_order, either_range(16)), R_RX_DIR8S, ordinary)                         \
  TYPE(R_RX_DIR8, 6, one_byte, 8, absolute, none, 0,                                            \
       (), R_RX_NONE, ordinary)                                                                 \
  TYPE(R_RX_DIR8U, 7, one_byte, 8, absolute, unsigned_field, 0,                                 \
       (symbol, 1, little, unsigned_range(8)), R_RX_NONE, ordinary)                             \
  TYPE(R_RX_DIR8S, 8, one_byte, 8, absolute, signed_field, 0,                                   \
       (symbol, 1, little, either_range(8)), R_RX_NONE, ordinary)                               \
  TYPE(R_RX_DIR24S_PCREL, 9, four_bytes, 24, relative, signed_field, 0,                         \
       (symbol, 3, little, signed_range(24)), R_RX_DIR16S_PCREL, ordinary)                      \
  TYPE(R_RX_DIR16S_PCREL, 10, two_bytes, 16, relative, signed_field, 0,                         \
       (symbol, 2, little, signed_range(16)), R_RX_DIR8S_PCREL, ordinary)                       \
  TYPE(R_RX_DIR8S_PCREL, 11, one_byte, 8, relative, signed_field, 0,                            \
       (symbol, 1, little, signed_range(8)), R_RX_DIR3U_PCREL, ordinary)                        \
  TYPE(R_RX_DIR16UL, 12, two_bytes, 16, absolute, unsigned_field, 2,                            \
       (), R_RX_DIR8UL, ordinary)                                                               \
  TYPE(R_RX_DIR16UW, 13, two_bytes, 16, absolute, unsigned_field, 1,                            \
       (), R_RX_DIR8UW, ordinary)                                                               \
  TYPE(R_RX_DIR8UL, 14, one_byte, 8, absolute, unsigned_field, 2,                               \
       (), R_RX_NONE, ordinary)                                                                 \
  TYPE(R_RX_DIR8UW, 15, one_byte, 8, absolute, unsigned_field, 1,                               \
       (), R_RX_NONE, ordinary)                                                                 \
  TYPE(R_RX_DIR32_REV, 16, two_bytes, 16, absolute, none, 0,                                    \
       (symbol, 4, reversed_file_order, any), R_RX_NONE, ordinary)                              \
  TYPE(R_RX_DIR16_REV, 17, two_bytes, 16, absolute, none, 0,                                    \
       (symbol, 2, big, either_range(16)), R_RX_NONE, ordinary)                                 \
  TYPE(R_RX_DIR3U_PCREL, 18, one_byte, 3, relative, none, 0,                                    \
       (symbol, 1, low_three_bits, rx_short_branch_reach), R_RX_NONE, ordinary)                 \
  /* From an older numbering; all but the relaxation marker are deprecated. */                  \
  TYPE(R_RX_OV_3_PCREL, 32, one_byte, 3, relative, signed_field, 0,                             \
       (symbol, 1, low_three_bits, rx_short_branch_reach), R_RX_NONE, deprecated)               \
  TYPE(R_RX_OV_16_OP, 33, two_bytes, 16, absolute, signed_field, 0,                             \
       (symbol, 2, little, signed_range(16)), R_RX_DIR8S, deprecated)                           \
  TYPE(R_RX_OV_24_OP, 34, four_bytes, 24, absolute, signed_field, 0,                            \
       (symbol, 3, little, signed_range(24)), R_RX_OV_16_OP, deprecated)                        \
  TYPE(R_RX_OV_32_OP, 35, four_bytes, 32, absolute, signed_field, 0,                            \
       (symbol, 4, little, any), R_RX_OV_24_OP, deprecated)                                     \
  TYPE(R_RX_OV_24_UNS, 36, four_bytes, 24, absolute, unsigned_field, 0,                         \
       (symbol, 3, little, unsigned_range(24)), R_RX_NONE, deprecated)                          \
  TYPE(R_RX_OV_8_NEG, 37, one_byte, 8, absolute, signed_field, 0,                               \
       (negated_symbol, 1, little, signed_range(8)), R_RX_NONE, deprecated)                     \
  TYPE(R_RX_OV_16_NEG, 38, two_bytes, 16, absolute, signed_field, 0,                            \
       (negated_symbol, 2, little, signed_range(16)), R_RX_NONE, deprecated)                    \
  TYPE(R_RX_OV_24_NEG, 39, four_bytes, 24, absolute, signed_field, 0,                           \
       (negated_symbol, 3, little, signed_range(24)), R_RX_NONE, deprecated)                    \
  TYPE(R_RX_OV_32_NEG, 40, four_bytes, 32, absolute, signed_field, 0,                           \
       (negated_symbol, 4, little, any), R_RX_NONE, deprecated)                                 \
  TYPE(R_RX_OV_DIFF, 41, four_bytes, 32, absolute, signed_field, 0,                             \
       (field_less_symbol, 4, file_order, any), R_RX_NONE, deprecated)                          \
  TYPE(R_RX_OV_GPRELB, 42, two_bytes, 16, absolute, unsigned_field, 0,                          \
       (small_data_offset, 2, little, unsigned_range(16)), R_RX_NONE, deprecated)               \
  TYPE(R_RX_OV_GPRELW, 43, two_bytes, 16, absolute, unsigned_field, 0,                          \
       (small_data_offset, 2, little, unsigned_range(16), 1), R_RX_NONE, deprecated)            \
  TYPE(R_RX_OV_GPRELL, 44, two_bytes, 16, absolute, unsigned_field, 0,                          \
       (small_data_offset, 2, little, unsigned_range(16), 2), R_RX_NONE, deprecated)            \
  TYPE(R_RX_OV_RELAX, 45, one_byte, 0, absolute, none, 0,                                       \
       (), R_RX_NONE, ordinary)                                                                 \
  /* These store the value on top of the relocation stack. */                                   \
  TYPE(R_RX_ABS32, 65, four_bytes, 32, absolute, none, 0,                                       \
       (stack, 4, little, any), R_RX_ABS24S, ordinary)                                          \
  TYPE(R_RX_ABS24S, 66, four_bytes, 24, absolute, signed_field, 0,                              \
       (stack, 3, data_order, signed_range(24)), R_RX_ABS16S, ordinary)                         \
  TYPE(R_RX_ABS16, 67, two_bytes, 16, absolute, none, 0,                                        \
       (stack, 2, little, either_range(16)), R_RX_ABS8, ordinary)                               \
  TYPE(R_RX_ABS16U, 68, two_bytes, 16, absolute, unsigned_field, 0,                             \
       (stack, 2, little, unsigned_range(16)), R_RX_ABS8U, ordinary)                            \
  TYPE(R_RX_ABS16S, 69, two_bytes, 16, absolute, signed_field, 0,                               \
       (stack, 2, data_order, signed_range(16)), R_RX_ABS8S, ordinary)                          \
  TYPE(R_RX_ABS8, 70, one_byte, 8, absolute, none, 0,                                           \
       (stack, 1, little, either_range(8)), R_RX_NONE, ordinary)                                \
  TYPE(R_RX_ABS8U, 71, one_byte, 8, absolute, unsigned_field, 0,                                \
       (stack, 1, little, unsigned_range(8)), R_RX_NONE, ordinary)                              \
  TYPE(R_RX_ABS8S, 72, one_byte, 8, absolute, signed_field, 0,                                  \
       (stack, 1, little, signed_range(8)), R_RX_NONE, ordinary)                                \
  TYPE(R_RX_ABS24S_PCREL, 73, four_bytes, 24, relative, signed_field, 0,                        \
       (stack, 3, data_order, signed_range(24)), R_RX_ABS16S_PCREL, ordinary)                   \
  TYPE(R_RX_ABS16S_PCREL, 74, two_bytes, 16, relative, signed_field, 0,                         \
       (stack, 2, data_order, signed_range(16)), R_RX_ABS8S_PCREL, ordinary)                    \
  TYPE(R_RX_ABS8S_PCREL, 75, one_byte, 8, relative, signed_field, 0,                            \
       (stack, 1, little, signed_range(8)), R_RX_NONE, ordinary)                                \
  TYPE(R_RX_ABS16UL, 76, two_bytes, 16, absolute, unsigned_field, 0,                            \
       (stack, 2, little, unsigned_range(16), 2), R_RX_ABS8UL, ordinary)                        \
  TYPE(R_RX_ABS16UW, 77, two_bytes, 16, absolute, unsigned_field, 0,                            \
       (stack, 2, little, unsigned_range(16), 1), R_RX_ABS8UW, ordinary)                        \
  TYPE(R_RX_ABS8UL, 78, one_byte, 8, absolute, unsigned_field, 0,                               \
       (stack, 1, little, unsigned_range(8), 2), R_RX_NONE, ordinary)                           \
  TYPE(R_RX_ABS8UW, 79, one_byte, 8, absolute, unsigned_field, 0,                               \
       (stack, 1, little, unsigned_range(8), 1), R_RX_NONE, ordinary)                           \
  TYPE(R_RX_ABS32_REV, 80, four_bytes, 32, absolute, none, 0,                                   \
       (stack, 4, big, any), R_RX_NONE, ordinary)                                               \
  TYPE(R_RX_ABS16_REV, 81, two_bytes, 16, absolute, none, 0,                                    \
       (stack, 2, big, either_range(16)), R_RX_NONE, ordinary)                                  \
  /* Fields of less than a byte, which relaxation produces. */                                  \
  TYPE(R_RX_OV_ABS5p8B, 120, one_byte, 0, absolute, none, 0,                                    \
       (stack, 1, five_bits_in_one_byte, unsigned_range(5)), R_RX_NONE, ordinary)               \
  TYPE(R_RX_OV_ABS5p8W, 121, one_byte, 0, absolute, none, 0,                                    \
       (stack, 1, five_bits_in_one_byte, unsigned_range(5), 1, elements), R_RX_NONE, ordinary)  \
  TYPE(R_RX_OV_ABS5p8L, 122, one_byte, 0, absolute, none, 0,                                    \
       (stack, 1, five_bits_in_one_byte, unsigned_range(5), 2, elements), R_RX_NONE, ordinary)  \
  TYPE(R_RX_OV_ABS5p5B, 123, one_byte, 0, absolute, none, 0,                                    \
       (stack, 2, five_bits_in_two_bytes, unsigned_range(5)), R_RX_NONE, ordinary)              \
  TYPE(R_RX_OV_ABS5p5W, 124, one_byte, 0, absolute, none, 0,                                    \
       (stack, 2, five_bits_in_two_bytes, unsigned_range(5), 1, elements), R_RX_NONE, ordinary) \
  TYPE(R_RX_OV_ABS5p5L, 125, one_byte, 0, absolute, none, 0,                                    \
       (stack, 2, five_bits_in_two_bytes, unsigned_range(5), 2, elements), R_RX_NONE, ordinary) \
  TYPE(R_RX_OV_UIMM4p8, 126, one_byte, 0, absolute, none, 0,                                    \
       (symbol, 1, high_nibble, unsigned_range(4)), R_RX_NONE, ordinary)                        \
  TYPE(R_RX_OV_UNEG4p8, 127, one_byte, 0, absolute, none, 0,                                    \
       (negated_symbol, 1, high_nibble, unsigned_range(4)), R_RX_NONE, ordinary)                \
  /* Operations on the relocation stack. */                                                     \
  TYPE(R_RX_SYM, 128, four_bytes, 32, absolute, none, 0,                                        \
       (), R_RX_NONE, stack_operation)                                                          \
  TYPE(R_RX_OPneg, 129, four_bytes, 32, absolute, none, 0,                                      \
       (), R_RX_NONE, stack_operation)                                                          \
  TYPE(R_RX_OPadd, 130, four_bytes, 32, absolute, none, 0,                                      \
       (), R_RX_NONE, stack_operation)                                                          \
  TYPE(R_RX_OPsub, 131, four_bytes, 32, absolute, none, 0,                                      \
       (), R_RX_NONE, stack_operation)                                                          \
  TYPE(R_RX_OPmul, 132, four_bytes, 32, absolute, none, 0,                                      \
       (), R_RX_NONE, stack_operation)                                                          \
  TYPE(R_RX_OPdiv, 133, four_bytes, 32, absolute, none, 0,                                      \
       (), R_RX_NONE, stack_operation)                                                          \
  TYPE(R_RX_OPshla, 134, four_bytes, 32, absolute, none, 0,                                     \
       (), R_RX_NONE, stack_operation)                                                          \
  TYPE(R_RX_OPshra, 135, four_bytes, 32, absolute, none, 0,                                     \
       (), R_RX_NONE, stack_operation)                                                          \
  TYPE(R_RX_OPsctsize, 136, four_bytes, 32, absolute, none, 0,                                  \
       (), R_RX_NONE, stack_operation)                                                          \
  TYPE(R_RX_OPscttop, 141, four_bytes, 32, absolute, none, 0,                                   \
       (), R_RX_NONE, stack_operation)                                                          \
  TYPE(R_RX_OPand, 144, four_bytes, 32, absolute, none, 0,                                      \
       (), R_RX_NONE, stack_operation)                                                          \
  TYPE(R_RX_OPor, 145, four_bytes, 32, absolute, none, 0,                                       \
       (), R_RX_NONE, stack_operation)                                                          \
  TYPE(R_RX_OPxor, 146, four_bytes, 32, absolute, none, 0,                                      \
       (), R_RX_NONE, stack_operation)                                                          \
  TYPE(R_RX_OPnot, 147, four_bytes, 32, absolute, none, 0,                                      \
       (), R_RX_NONE, stack_operation)                                                          \
  TYPE(R_RX_OPmod, 148, four_bytes, 32, absolute, none, 0,                                      \
       (), R_RX_NONE, stack_operation)                                                          \
  TYPE(R_RX_OPromtop, 149, four_bytes, 32, absolute, none, 0,                                   \
       (), R_RX_NONE, stack_operation)                                                          \
  TYPE(R_RX_OPramtop, 150, four_bytes, 32, absolute, none, 0,                                   \
       (), R_RX_NONE, stack_operation)
// clang-format on

enum rx_reloc_type : uint32_t {
// Takes the first two columns of a row and lets the variadic part swallow the rest, so a new
// column at the end of the list needs no change here. The enum is unscoped, which lets a name such
// as R_RX_DIR32 index an array or compare with a raw number without a cast. The compiler rejects a
// name used twice but accepts a number used twice, and then two names would share one entry in
// each table made by number.
#define RX_RELOC_ENUMERATOR(name, number, ...) name = (number),
  // Expands to one enumerator per row, from R_RX_NONE = 0 to R_RX_OPramtop = 150. Remarks inside
  // the list have to be block comments: a line comment would run on through the backslash
  // continuations and swallow the rows after it. A row added at the end needs a backslash on the
  // row that was last before it.
  RX_RELOC_TYPES(RX_RELOC_ENUMERATOR)
#undef RX_RELOC_ENUMERATOR
};

// One past the highest number that a type has.
inline constexpr uint32_t rx_reloc_type_count = [] {
  // Starts at zero so that the first row, R_RX_NONE with number 0, already raises it to 1.
  uint32_t count = 0;
// Keeps the larger of the count so far and this number plus one, so the rows may stand in any
// order. After R_RX_DIR3U_PCREL (18) the count is 19; R_RX_OV_3_PCREL (32) then makes it 33, while
// a row numbered 5 at that point would leave it at 33. The semicolon belongs to the macro because
// the list puts nothing between its rows.
#define RX_RELOC_COUNT(name, number, ...) count = (number) < count ? count : (number) + 1;
  // Gives 151, from R_RX_OPramtop at 150. This is a bound for numbers and a size for tables
  // indexed by number, not a count of the types: 19 to 31, 46 to 64, 82 to 119, 137 to 140, 142
  // and 143 lie below it and belong to no type. A type numbered above 150 raises it without
  // another edit.
  RX_RELOC_TYPES(RX_RELOC_COUNT)
#undef RX_RELOC_COUNT
  return count;
}();

// What a link does with a type: fills its field, if it has one; fills it and warns that the type is
// deprecated; or carries out an operation on the relocation stack, which then must be one that the
// stack knows (objfile/rx/link/relocation_stack.cc checks it).
enum class rx_reloc_role : uint8_t { ordinary, deprecated, stack_operation };

// By number; ordinary for a number that no type has.
inline constexpr auto rx_reloc_roles = [] {
  // Has one entry for each number below the bound, gaps included, so that a type's number is its
  // index and no search is needed.
  std::array<rx_reloc_role, rx_reloc_type_count> roles{};
  // Has to come before the rows are applied, since it overwrites everything. The numbers in the
  // gaps, such as 46, keep this value. Filling by name also means that the result does not depend
  // on which enumerator of rx_reloc_role happens to be zero.
  roles.fill(rx_reloc_role::ordinary);
// Names all ten columns, of which only the name and the role are used, so a column added to the
// list must be added here too. The field column is in parentheses to make its commas part of one
// argument: (stack, 1, five_bits_in_one_byte, unsigned_range(5), 2, elements) arrives whole, and
// so does an empty pair. The shorter column forms chains that end at R_RX_NONE, for example
// R_RX_DIR32, R_RX_DIR24S, R_RX_DIR16S, R_RX_DIR8S.
#define RX_RELOC_ROLE(name, number, size, bits, mode, overflow, shift, field, shorter, role) \
  roles[name] = rx_reloc_role::role;
  // Runs one assignment per row: entry 32 becomes deprecated, entry 128 stack_operation, and entry
  // 45 stays ordinary although its neighbours in the list are deprecated. The indexes fit because
  // the array's size comes from the same list. The whole lambda is evaluated at compile time,
  // where an index out of range would be a compile error.
  RX_RELOC_TYPES(RX_RELOC_ROLE)
#undef RX_RELOC_ROLE
  return roles;
}();

// Takes a plain number rather than an rx_reloc_type, so a number that has no enumerator can be
// passed as it is. An ordinary result does not show that the type exists: 20 has no row and gives
// the same answer as R_RX_DIR32.
constexpr rx_reloc_role rx_reloc_role_of(uint32_t type) {
  // The comparison guards the index: 150 reads the last entry and gives stack_operation, while 151
  // and above never reach the array.
  return type < rx_reloc_roles.size() ? rx_reloc_roles[type] : rx_reloc_role::ordinary;
}

// The fields of an R_RX_OV_RELAX marker's addend. On an instruction: how many operands follow, and
// which two bits of its first (b0) or second (b1) byte give an operand's size.
inline constexpr int64_t RELAX_RELOC_COUNT = 0xf;
// The operand count takes the low four bits, 0 to 15, so the flags begin at the fifth. They are
// single bits that can be combined with the count and tested with a mask: an addend of 0x12 means
// two operands and this flag. The size it points to is in bits 1 and 0 of the first byte.
inline constexpr int64_t RELAX_IMM_B0_BITS10 = 0x10;
// Points to bits 3 and 2 of the second byte, so reading the size takes a shift by two before
// masking with 3: a byte of 0x08 gives 2.
inline constexpr int64_t RELAX_IMM_B1_BITS32 = 0x20;
// Points to bits 3 and 2 again, but of the first byte. A displacement has flags of its own, so an
// addend can describe it together with an immediate: 0x62 means two operands, with this flag and
// RELAX_IMM_B1_BITS32.
inline constexpr int64_t RELAX_DSP_B0_BITS32 = 0x40;
// Points to the same two bits of the first byte as RELAX_IMM_B0_BITS10. The bits alone do not tell
// which kind of operand they size; the flag does.
inline constexpr int64_t RELAX_DSP_B0_BITS10 = 0x80;
// Points to bits 1 and 0 of the second byte, next to the pair that RELAX_IMM_B1_BITS32 uses, so
// one second byte can hold both sizes.
inline constexpr int64_t RELAX_DSP_B1_BITS10 = 0x100;
// The highest of the instruction flags, which together with the count fill bits 0 to 9. An addend
// of 0x201 has this flag and a count of one. A further instruction flag has to stay below bit 28,
// where the padding flags begin.
inline constexpr int64_t RELAX_BRANCH = 0x200;
// On padding: its start, its aligned end, and the alignment as a power of two.
inline constexpr int64_t RELAX_ALIGN = 0x10000000;
// A separate bit from RELAX_ALIGN, so the two ends of a stretch of padding can be told apart. Both
// bits lie below bit 31, which keeps the addend positive in the signed 32-bit field of an ELF32
// relocation.
inline constexpr int64_t RELAX_ALIGN_END = 0x20000000;
// Covers the low 24 bits and therefore overlaps the count and the instruction flags. The two
// padding bits have to be tested first to know which reading applies: 0x10000004 is the start of
// padding aligned to 2^4 = 16 bytes, whereas a plain 4 is an instruction with four operands.
inline constexpr int64_t RELAX_ALIGN_POWER = 0xffffff;

}  // namespace marlkit
