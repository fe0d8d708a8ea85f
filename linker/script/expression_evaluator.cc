#include "linker/script/expression_evaluator.h"

#include "linker/script/expression_folding.h"
#include "support/ascii.h"
#include "support/bytes.h"
#include "support/catalogue.h"

namespace marlkit::vk {

namespace {

constexpr size_t numeric_fill_size = 4;

// Two digits a byte, most significant first; of an odd count, the first stands alone.
byte_vector pack_hex_digits(std::string_view digits) {
  byte_vector bytes((digits.size() + 1) / 2);
  size_t nibble = digits.size() % 2;
  for (const char digit : digits) {
    uint8_t& byte = bytes[nibble++ / 2];
    byte = static_cast<uint8_t>(byte << 4 | hex_value(digit));
  }
  return bytes;
}

}  // namespace

uint64_t exp_value::address() const {
  return value + section->vma;
}

exp_result exp_evaluator::fold_tree(exp_node& tree, section_record& section, uint64_t& dot) {
  return folding(*this, section, &dot).fold(tree);
}

exp_result exp_evaluator::fold_tree_no_dot(exp_node& tree) {
  return folding(*this, absolute_section(), nullptr).fold(tree);
}

void exp_evaluator::pass_assignment_to(std::string_view name) {
  const auto tracked = definedness_.find(name);
  if (tracked != definedness_.end() && tracked->second)
    tracked->second = statement_iteration_;
}

uint64_t exp_evaluator::get_vma(exp_node* tree, uint64_t fallback, std::string_view description) {
  const exp_result result = fold_constant(tree, description);
  return result ? result->value : fallback;
}

int exp_evaluator::get_value_int(exp_node* tree, int fallback, std::string_view description) {
  return static_cast<int>(get_vma(tree, static_cast<uint64_t>(fallback), description));
}

uint64_t exp_evaluator::get_abs_int(exp_node* tree, uint64_t fallback,
                                    std::string_view description) {
  const exp_result result = fold_constant(tree, description);
  return result ? result->address() : fallback;
}

fill_pattern exp_evaluator::get_fill(exp_node* tree, fill_pattern fallback,
                                     std::string_view description) {
  const exp_result result = fold_constant(tree, description);
  if (!result)
    return fallback;
  if (!result->digits.empty())
    return fills_.copy(pack_hex_digits(result->digits));

  const mutable_byte_span bytes = fills_.make_array<uint8_t>(numeric_fill_size);
  store<uint32_t>(bytes.data(), result->value, byte_order::big);
  return bytes;
}

exp_result exp_evaluator::fold_constant(exp_node* tree, std::string_view description) {
  if (!tree)
    return std::nullopt;
  const exp_result result = fold_tree_no_dot(*tree);
  if (!result && !description.empty() && phase != exp_phase::mark) {
    messages_.position = tree->position;
    messages_.fatal("%F%S: nonconstant expression for %s\n", description);
  }
  return result;
}

}  // namespace marlkit::vk
