// The rules for branches.

#include <algorithm>

#include "objfile/rx/branch_forms.h"
#include "objfile/rx/link/shortening.h"

namespace marlkit {
namespace {

using enum rx_branch_family;

constexpr uint8_t bra_a = rx_branch(bra, 4).opcode;
constexpr uint8_t bra_w = rx_branch(bra, 3).opcode;

// A branch whose displacement loses a byte, or moves into the opcode.
struct branch_rule {
  uint8_t opcode;
  uint8_t length;
  uint8_t new_opcode;
  uint8_t new_length;
  rx_value_range reach;
  bool skips_bra_a = false;  // a condition over a BRA.A, which must follow it
};

// How far inside the reach of the form that a rule makes a distance must lie, from the least and
// from the most distance of that reach.
struct reach_margin {
  int64_t above_least;
  int64_t below_most;
};

constexpr rx_value_range inside(rx_value_range reach, reach_margin margin) {
  return {reach.least + margin.above_least, reach.most - margin.below_most};
}

constexpr reach_margin to_word_margin{0, 2};
constexpr reach_margin to_byte_margin{0, 0};
// The branch's own shrinking costs one.
constexpr reach_margin to_three_bits_margin{1, 0};

// To the form of the family one byte shorter.
constexpr branch_rule shorter(rx_branch_family family, uint8_t length, reach_margin margin) {
  const rx_branch_form& from = rx_branch(family, length);
  const rx_branch_form& to = rx_branch(family, length - 1);
  return {from.opcode, from.length, to.opcode, to.length, inside(to.reach, margin)};
}

// The distance that a one-byte condition over a BRA.A must hold in its three bits for the rule
// below to take it: 6, one more than the condition and the BRA.A are long.
constexpr uint8_t skip_over_bra_a_field = 6;
static_assert(rx_short_branch_reach.holds(skip_over_bra_a_field));

// A one-byte condition that skips a BRA.A, and the opposite condition that replaces both.
constexpr branch_rule over_bra_a(rx_branch_family family, rx_branch_family opposite) {
  const rx_branch_form& skip = rx_branch(family, 1);
  const rx_branch_form& replacement = rx_branch(opposite, 3);
  return {rx_with_short_distance(skip.opcode, skip_over_bra_a_field),
          static_cast<uint8_t>(skip.length + rx_branch(bra, 4).length),
          replacement.opcode,
          replacement.length,
          inside(replacement.reach, {1, 1}),
          true};
}

constexpr branch_rule branch_rules[] = {
    shorter(bra, 4, to_word_margin),
    shorter(bsr, 4, to_word_margin),
    over_bra_a(beq, bne),
    over_bra_a(bne, beq),
    shorter(bra, 3, to_byte_margin),
    shorter(beq, 3, to_byte_margin),
    shorter(bne, 3, to_byte_margin),
    shorter(bra, 2, to_three_bits_margin),
    shorter(beq, 2, to_three_bits_margin),
    shorter(bne, 2, to_three_bits_margin),
};

uint64_t alignment_of(const section_record& section) {
  return section.alignment_power == 0 ? 0 : uint64_t{1} << std::min(section.alignment_power, 31u);
}

class branch_shortener {
 public:
  branch_shortener(marked_instruction& insn, const rx_operand& target)
      : insn_(insn),
        context_(insn.context()),
        target_(target),
        distance_(
            sign_extend(*target.value - (context_.section.output_address() + insn.offset()), 32)),
        slack_(static_cast<int64_t>(possible_growth())) {}

  void run() {
    const branch_rule* rule = std::ranges::find(branch_rules, insn_.byte(0), &branch_rule::opcode);
    if (rule != std::end(branch_rules) && applies(*rule))
      apply(*rule);
    if (is_condition_over_branch())
      shorten_condition_over_branch();
  }

 private:
  // By how much the distance may still grow, because the branch moves down and its target does
  // not, or the other way round.
  uint64_t possible_growth() const {
    const section_record& section = context_.section;
    const uint64_t padding = 2 * context_.bytes.largest_alignment();
    if (target_.home == &section)
      return context_.bytes.is_in_current_block(target_.offset_in_home) ? 0 : padding;
    if (!target_.home)
      return padding;

    const section_record& own_output = *section.output_section;
    const section_record& other_output = *target_.home->output_section;
    const uint64_t between_sections =
        std::max({padding, 2 * alignment_of(own_output), 2 * alignment_of(other_output)});
    if (&own_output == &other_output)
      return between_sections;
    // The higher one may be tied to its address while all that leads up to the lower one shrinks.
    if (distance_ > 0)
      return between_sections + section.output_offset + insn_.offset();
    return between_sections +
           (other_output.has(CODE) ? static_cast<uint32_t>(*target_.value - other_output.vma) : 0);
  }

  bool reaches(rx_value_range reach) const {
    return distance_ >= reach.least + slack_ && distance_ <= reach.most - slack_;
  }

  bool can_shorten(size_t length, rx_value_range reach) const {
    return insn_.has_bytes(length) && reaches(reach) && next_smaller_reloc(target_.type());
  }

  bool applies(const branch_rule& rule) const {
    if (rule.skips_bra_a && insn_.byte(1) != bra_a)
      return false;
    if (rule.new_length > 1)
      return can_shorten(rule.length, rule.reach);

    // A branch that is jumped over may lose a byte too.
    const std::optional<uint64_t> next_branch = insn_.branch_after(target_);
    const bool skips_branch = next_branch && *next_branch < insn_.offset() + distance_;
    return context_.allows_three_bit_branches && !is_condition_over_branch() &&
           can_shorten(rule.length, {rule.reach.least + (skips_branch ? 1 : 0), rule.reach.most});
  }

  void apply(const branch_rule& rule) {
    insn_.set_byte(0, rule.new_opcode);
    shrink(rule.length, rule.new_length, rule.new_length == 1 ? 0 : 1);
  }

  void shrink(size_t length, size_t new_length, size_t field_position) {
    insn_.retype(target_, *next_smaller_reloc(target_.type()), field_position);
    insn_.remove(new_length, length - new_length);
    insn_.ask_for_another_pass();
  }

  // A condition that reaches only a byte far is inverted, and skips an unconditional branch.
  bool is_condition_over_branch() const {
    return rx_begins_two_byte_condition(insn_.byte(0)) &&
           target_.run.back().r_offset != insn_.offset() + 1;
  }

  // The two-byte condition jumps as far as it and the branch that it skips are long.
  void shorten_condition_over_branch() {
    constexpr uint8_t condition_length = rx_branch(bcnd, 2).length;
    constexpr uint8_t over_bra_a = condition_length + rx_branch(bra, 4).length;
    constexpr uint8_t over_bra_w = condition_length + rx_branch(bra, 3).length;
    if (insn_.byte(1) == over_bra_a && insn_.byte(2) == bra_a &&
        can_shorten(over_bra_a, inside(rx_branch(bra, 3).reach, {2, 1}))) {
      insn_.set_byte(1, over_bra_w);
      insn_.set_byte(2, bra_w);
      shrink(over_bra_a, over_bra_w, 3);
    }
    if (insn_.byte(1) == over_bra_w && insn_.byte(2) == bra_w &&
        can_shorten(over_bra_w, inside(rx_branch(bcnd, 2).reach, {1, 1}))) {
      insn_.set_byte(0, rx_with_opposite_condition(insn_.byte(0)));
      shrink(over_bra_w, condition_length, 1);
    }
  }

  marked_instruction& insn_;
  const relax_context& context_;
  const rx_operand& target_;
  int64_t distance_;
  int64_t slack_;
};

}  // namespace

void shorten_branch(marked_instruction& insn, const rx_operand& target) {
  branch_shortener(insn, target).run();
}

}  // namespace marlkit
