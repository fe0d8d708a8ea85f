/*
 * Evaluates prefix expressions through eval_symbol and compares the results with tables. The
 * resolver gives "x" one value as a symbol and another as a section, so that a result shows which
 * lookup was used. Sound expressions run under both unsigned and signed arithmetic; failing ones
 * must give no value and set the expected error.
 */
#include "objfile/elf/link/complex_expression.h"

#include <gtest/gtest.h>

#include "objfile/core/error.h"

namespace marlkit {
namespace {

using enum complex_arithmetic;
constexpr uint64_t all_ones = UINT64_MAX;

// "x" is both a symbol and a section; ".text" is only a section.
class names : public complex_name_resolver {
  std::optional<uint64_t> resolve_symbol(std::string_view name) override {
    return name == "x" ? std::optional(0x100) : std::nullopt;
  }
  std::optional<uint64_t> resolve_section(std::string_view name) override {
    return name == "x" || name == ".text" ? std::optional(0x200) : std::nullopt;
  }
};

std::optional<uint64_t> evaluate(std::string_view text, complex_arithmetic arithmetic) {
  names known;
  return eval_symbol(text, arithmetic, 0x50, known);
}

TEST(complex_expression, values) {
  // Constants are hexadecimal, the number after s or S is the length of the name, and a dot is
  // 0x50. So "-S1:x,." takes the section and gives 0x200 - 0x50, while "s5:.text" falls back to
  // the section because no such symbol exists.
  const struct {
    std::string_view text;
    uint64_t as_unsigned;
    // Rows without a third value expect the same result from both arithmetics.
    uint64_t as_signed = as_unsigned;
  } cases[] = {
      {"+:s1:x:#10", 0x110},
      {"-S1:x,.", 0x1b0},
      {"s5:.text", 0x200},
      {"0-:#1", all_ones},
      {"!:~:#0", 0},
      {"!=:#1:#2", 1},
      {"<=:#2:#2", 1},
      {"||:#0:&&:#2:#4", 1},
      {"|:&:#6:#3:^:#c:#4", 0xa},
      {"%:*:#3:#5:#4", 3},
      {"<<:#1:#40", 0},
      {"<:0-:#1:#0", 0, 1},
      {">>:0-:#1:#4", all_ones >> 4, all_ones},
      {">>:0-:#1:#40", 0, all_ones},
      {"/:0-:#4:#2", all_ones / 2 - 1, all_ones - 1},
  };
  for (const auto& [text, as_unsigned, as_signed] : cases) {
    EXPECT_EQ(evaluate(text, unsigned_values), as_unsigned) << text;
    EXPECT_EQ(evaluate(text, signed_values), as_signed) << text;
  }
}

TEST(complex_expression, failures) {
  const std::string too_long = std::string(4096, '~') + ".";
  const std::pair<std::string_view, library_error> cases[] = {
      {"", library_error::invalid_operation},
      {"+:#1", library_error::invalid_operation},
      {"s2:x", library_error::invalid_operation},
      {"s99999999999999999999:x", library_error::invalid_operation},
      {"?", library_error::invalid_operation},
      {too_long, library_error::invalid_operation},
      {"%:#1:#0", library_error::bad_value},
      {"/:#8000000000000000:0-:#1", library_error::bad_value},
  };
  for (const auto& [text, error] : cases) {
    // Clears the error of the case before, which could otherwise satisfy the check below.
    oxl_set_error(library_error::no_error);
    // The last row depends on signed arithmetic: -2^63 / -1 has no signed 64-bit result.
    EXPECT_EQ(evaluate(text, signed_values), std::nullopt) << text;
    EXPECT_EQ(oxl_get_error(), error) << text;
  }
}

}  // namespace
}  // namespace marlkit
