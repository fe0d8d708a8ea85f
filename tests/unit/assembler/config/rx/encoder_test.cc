#include "assembler/config/rx/encoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "assembler/config/rx/instruction_forms.h"

namespace marlkit::qs {
namespace {

// Of the forms of a branch written with a bare label, the first whose guard lets the target
// through, as the statement reader takes it.
const instruction_form* chosen_form(std::string_view mnemonic, const expression& target) {
  const std::array<expression, 2> tokens = {expression::constant(0), target};
  for (const instruction_form& form : instruction_forms()) {
    if (form.mnemonics != mnemonic || form.syntax != "label")
      continue;
    form_match match{.form = &form};
    match.token_of[static_cast<size_t>(form_value::label)] = 1;
    if (matched_operands{match, tokens, 0}.suit_form())
      return &form;
  }
  return nullptr;
}

// A constant target chooses the shortest form whose field holds it as a number. A larger one, like
// any symbol, is left to relaxation, which length 0 stands for here.
TEST(branch_guard, chooses_the_shortest_form_that_holds_a_constant) {
  const struct {
    std::string_view mnemonic;
    int64_t target;
    unsigned length;
  } cases[] = {
      {"bra", 3, 1},        {"bra", 10, 1},       {"bra", 2, 2},       {"bra", 11, 2},
      {"bra", 127, 2},      {"bra", -128, 2},     {"bra", 128, 3},     {"bra", -129, 3},
      {"bra", 32767, 3},    {"bra", -32768, 3},   {"bra", 32768, 4},   {"bra", -32769, 4},
      {"bra", 8388607, 4},  {"bra", -8388608, 4}, {"bra", 8388608, 0}, {"bra", -8388609, 0},
      {"bsr", 3, 3},        {"bsr", -32768, 3},   {"bsr", 32767, 3},   {"bsr", 32768, 4},
      {"bsr", -8388608, 4}, {"bsr", 8388607, 4},  {"bsr", 8388608, 0}, {"bsr", -8388609, 0},
  };
  for (const auto& each : cases) {
    const instruction_form* form = chosen_form(each.mnemonic, expression::constant(each.target));
    ASSERT_NE(form, nullptr) << each.mnemonic << " " << each.target;
    const encoding_step& first = form->steps[0];
    const unsigned length = first.kind == step_kind::relaxable ? 0 : form->base.count + first.width;
    EXPECT_EQ(length, each.length) << each.mnemonic << " " << each.target;
  }
}

TEST(branch_guard, leaves_a_symbol_to_relaxation) {
  const expression near_symbol = {.add_number = 5, .op = EXPR_SYMBOL};
  for (std::string_view mnemonic : {"bra", "bsr"}) {
    const instruction_form* form = chosen_form(mnemonic, near_symbol);
    ASSERT_NE(form, nullptr) << mnemonic;
    EXPECT_EQ(form->steps[0].kind, step_kind::relaxable) << mnemonic;
  }
}

}  // namespace
}  // namespace marlkit::qs
