// The names of the RX registers, flags and conditions with their numbers in an instruction, and the
// suffixes that give an operand's size: the assembler reads these words, and the disassembler
// prints them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace marlkit {

inline constexpr std::array<std::string_view, 16> rx_general_register_names = {
    "r0", "r1", "r2",  "r3",  "r4",  "r5",  "r6",  "r7",
    "r8", "r9", "r10", "r11", "r12", "r13", "r14", "r15"};

struct rx_numbered_name {
  std::string_view name;
  uint8_t number;
};

// The numbers between these are reserved, and have no name.
inline constexpr rx_numbered_name rx_control_registers[] = {
    {"psw", 0},  {"pc", 1},    {"usp", 2},    {"fpsw", 3},   {"wr", 7},
    {"bpsw", 8}, {"bpc", 9},   {"isp", 10},   {"fintv", 11}, {"intb", 12},
    {"pbp", 16}, {"pben", 17}, {"bbpsw", 24}, {"bbpc", 25}};

// The bits of the status word that SETPSW and CLRPSW name.
struct rx_flag {
  std::string_view name;
  uint8_t number;  // in the instruction's field
  uint8_t bit;     // of the status word
};

inline constexpr rx_flag rx_flags[] = {{"c", 0, 0}, {"z", 1, 1},  {"s", 2, 2},
                                       {"o", 3, 3}, {"i", 8, 16}, {"u", 9, 17}};

struct rx_condition {
  uint8_t number;  // the lowest bit inverts the test
  std::string_view name;
  std::string_view other_name = {};  // that the assembler also reads
  // Only the disassembler has words for the last two numbers, which no mnemonic may hold.
  bool in_mnemonics = true;
};

inline constexpr rx_condition rx_conditions[] = {{0, "eq", "z"},
                                                 {1, "ne", "nz"},
                                                 {2, "c", "geu"},
                                                 {3, "nc", "ltu"},
                                                 {4, "gtu"},
                                                 {5, "leu"},
                                                 {6, "pz"},
                                                 {7, "n"},
                                                 {8, "ge"},
                                                 {9, "lt"},
                                                 {10, "gt"},
                                                 {11, "le"},
                                                 {12, "o"},
                                                 {13, "no"},
                                                 {14, "always", {}, false},
                                                 {15, "never", {}, false}};

// The size of an operand in memory, of the data that an instruction moves, or of a branch's
// distance: .s is the short form of a branch, .a three bytes, and .ub and .uw load a byte or a
// word without extending its sign.
enum class rx_size_suffix : uint8_t { s, b, w, l, a, ub, uw };

inline constexpr std::array<std::string_view, 7> rx_size_suffix_names = {".s", ".b",  ".w", ".l",
                                                                         ".a", ".ub", ".uw"};

constexpr std::string_view rx_size_suffix_name(rx_size_suffix suffix) {
  return rx_size_suffix_names[static_cast<size_t>(suffix)];
}

// The sizes by their code in an instruction's size field. Only the field of a memory operand's size
// holds the code of .uw: where a field of two bits gives the size of the operation, that code is no
// instruction.
inline constexpr std::array<rx_size_suffix, 4> rx_sizes_by_code = {
    rx_size_suffix::b, rx_size_suffix::w, rx_size_suffix::l, rx_size_suffix::uw};

}  // namespace marlkit
