#include "assembler/config/rx/rx_relaxer.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "assembler/expr/arithmetic.h"

namespace marlkit::qs {
namespace {

// A target that an alignment holds in place can make two sizes call for each other. After this
// many changes an instruction only grows.
constexpr uint8_t max_free_resizes = 20;

using enum rx_branch_family;

// By the first byte of the branch as it was emitted.
rx_branch_family rx_opcode_type(uint8_t opcode) {
  return rx_branch_of_opcode(opcode)->family;
}

// The longest form that needs no second instruction, for a target that the linker will supply.
unsigned size_for_unknown_target(rx_branch_family family) {
  return rx_longest_branch(family).length;
}

// The bytes in front of a branch's distance, and the form that holds the distance. A condition that
// has no form long enough becomes the opposite condition, which skips an unconditional branch.
struct branch_opcodes {
  uint8_t bytes[3];
  unsigned count = 1;
  const rx_branch_form* holder = nullptr;
};

branch_opcodes one_instruction(const rx_branch_form& form) {
  return {{form.opcode}, 1, &form};
}

// The one-byte form of the opposite of beq or bne.
const rx_branch_form& opposite_condition(rx_branch_family family) {
  return rx_branch(family == beq ? bne : beq, 1);
}

branch_opcodes equality_opcodes(rx_branch_family family, unsigned size) {
  if (const rx_branch_form* form = rx_find_branch(family, size))
    return one_instruction(*form);
  const rx_branch_form& opposite = opposite_condition(family);
  const rx_branch_form& branch = rx_branch(bra, size - opposite.length);
  return {{rx_with_short_distance(opposite.opcode, size), branch.opcode}, 2, &branch};
}

branch_opcodes condition_opcodes(uint8_t emitted, unsigned size) {
  const rx_branch_form& condition = rx_branch(bcnd, 2);
  if (size == condition.length)
    return {{emitted}, 1, &condition};
  const uint8_t opposite = rx_with_opposite_condition(emitted);
  const rx_branch_form& branch = rx_branch(bra, size - condition.length);
  return {{opposite, static_cast<uint8_t>(size), branch.opcode}, 3, &branch};
}

branch_opcodes opcodes_for(uint8_t emitted, unsigned size) {
  switch (const rx_branch_family family = rx_opcode_type(emitted)) {
    case bra:
    case bsr: return one_instruction(rx_branch(family, size));
    case beq:
    case bne: return equality_opcodes(family, size);
    default: return condition_opcodes(emitted, size);
  }
}

rx_relaxable& insn_of(const frag& fragment) {
  return fragment.relax_data<rx_relaxable>();
}

// Only a branch to a label, or the distance between two labels, can be known before the linker.
bool may_be_known(const rx_relaxable& insn) {
  const bool is_address = insn.op == EXPR_SYMBOL || insn.op == EXPR_CONSTANT;
  return insn.op == EXPR_SUBTRACT || (is_address && insn.entry.kind == rx_relax_kind::branch);
}

// Whether sizing reads the operand's symbols; see frag_fix_value.
bool reads_symbols(const rx_relaxable& insn) {
  return may_be_known(insn) && !(insn.target_checked && insn.target_overridable);
}

uint8_t* opcode_of(const frag& fragment) {
  return fragment.bytes + insn_of(fragment).opcode_offset;
}

int64_t address_of_insn(const frag& fragment) {
  return static_cast<int64_t>(fragment.address() + insn_of(fragment).opcode_offset);
}

}  // namespace

int64_t rx_relaxer::estimate_size_before_relax(frag& fragment) {
  return int64_t{insn_of(fragment).opcode_offset} + fragment.relaxed_size() - fragment.fix_size;
}

// Only labels of this section that no other file can override count as known, and an immediate
// only when it is the distance between two of them.
std::optional<rx_relaxer::known_value> rx_relaxer::frag_fix_value(rx_relaxable& insn,
                                                                  const section_record& section) {
  if (!may_be_known(insn))
    return std::nullopt;
  if (!std::exchange(insn.target_checked, true)) {
    insn.target_overridable = std::ranges::any_of(
        std::initializer_list<const asm_symbol*>{insn.add_symbol, insn.op_symbol},
        [](const asm_symbol* symbol) { return symbol && symbol->may_be_overridden(); });
  }
  if (insn.target_overridable)
    return std::nullopt;
  for (const asm_symbol* symbol : {insn.add_symbol, insn.op_symbol}) {
    if (symbol && (symbol->section != &section || symbol->force_reloc()))
      return std::nullopt;
  }

  uint64_t symbol_part = insn.add_symbol ? symbols_.get_value(*insn.add_symbol) : 0;
  if (insn.op == EXPR_SUBTRACT)
    symbol_part -= symbols_.get_value(*insn.op_symbol);
  return known_value{wrapping_add(static_cast<int64_t>(symbol_part), insn.fix->offset),
                     symbol_part};
}

// A label keeps its section, and only the labels of this section have their values read.
bool rx_relaxer::sized_by_own_section(const frag& fragment, const section_record&) const {
  const rx_relaxable& insn = insn_of(fragment);
  for (const asm_symbol* symbol : {insn.add_symbol, insn.op_symbol}) {
    if (symbol && (!symbol->is_constant() || symbol->section == &symbols_.expr_section))
      return false;
  }
  return true;
}

// Once the operand is known to name a symbol that the linker may substitute, sizing reads neither
// symbol again.
std::array<const asm_symbol*, 2> rx_relaxer::symbols_read(const frag& fragment) const {
  const rx_relaxable& insn = insn_of(fragment);
  if (!reads_symbols(insn))
    return {};
  return {insn.add_symbol, insn.op_symbol};
}

int64_t rx_relaxer::relax_frag(frag& fragment, section_record& section, int64_t stretch) {
  rx_relaxable& insn = insn_of(fragment);
  const unsigned old_size = fragment.relaxed_size();
  const unsigned size = wanted_size(fragment, section, stretch);
  if (insn.resizes == max_free_resizes) {
    fragment.set_relaxed_size(std::max(size, old_size));
  } else if (size != old_size) {
    fragment.set_relaxed_size(size);
    ++insn.resizes;
  }
  return int64_t{fragment.relaxed_size()} - old_size;
}

unsigned rx_relaxer::wanted_size(const frag& fragment, const section_record& section,
                                 int64_t stretch) {
  rx_relaxable& insn = insn_of(fragment);
  const bool is_branch = insn.entry.kind == rx_relax_kind::branch;
  const std::optional<known_value> known = frag_fix_value(insn, section);
  if (!known || insn.keeps_full_size) {
    return is_branch ? size_for_unknown_target(rx_opcode_type(*opcode_of(fragment)))
                     : insn.entry.value_offset + 4;
  }

  const int64_t address = address_of_insn(fragment);
  const bool lies_ahead = static_cast<uint64_t>(address) < known->symbol_part;
  const int64_t value = wrapping_add(known->value, lies_ahead ? stretch : 0);
  return is_branch ? branch_size(fragment, wrapping_subtract(value, address))
                   : insn.entry.value_offset + immediate_size(value);
}

// A target ahead comes nearer by what the branch itself gives up.
unsigned rx_relaxer::branch_size(const frag& fragment, int64_t distance) const {
  const auto reaches = [&](int64_t size, rx_value_range reach) {
    return distance >= reach.least && distance <= reach.most + (fragment.relaxed_size() - size);
  };
  const rx_branch_family family = rx_opcode_type(*opcode_of(fragment));
  if (family == bcnd) {
    const rx_branch_form& condition = rx_branch(bcnd, 2);
    if (reaches(condition.length, condition.reach))
      return condition.length;
    // The unconditional branch of the long forms begins after the condition.
    const rx_branch_form& word = rx_branch(bra, 3);
    const unsigned over_word = condition.length + word.length;
    return reaches(over_word, {word.reach.least + condition.length, word.reach.most})
               ? over_word
               : condition.length + rx_longest_branch(bra).length;
  }

  if (family != bsr) {
    // The linker cannot relax the one-byte form, whose shortest distance moves with the branch too.
    const rx_value_range short_reach{rx_short_branch_reach.least + fragment.relaxed_size() - 1,
                                     rx_short_branch_reach.most};
    if (!options_.linkrelax && reaches(1, short_reach))
      return 1;
    if (reaches(2, rx_branch(family, 2).reach))
      return 2;
  }
  if (reaches(3, rx_branch(family, 3).reach))
    return 3;
  if (family == beq || family == bne)
    return opposite_condition(family).length + rx_longest_branch(bra).length;
  return rx_longest_branch(family).length;
}

void rx_relaxer::convert_frag(frag& fragment, section_record& section) {
  rx_relaxable& insn = insn_of(fragment);
  const std::optional<known_value> known = frag_fix_value(insn, section);
  if (insn.entry.kind == rx_relax_kind::branch)
    convert_branch(fragment, insn.op == EXPR_SYMBOL ? known : std::nullopt);
  else
    convert_immediate(fragment, known ? known->value : 0);

  fragment.fix_size = insn.opcode_offset + fragment.relaxed_size();
  if (fragment.next->address() != fragment.address() + fragment.fix_size) {
    diag_.bad("bad frag at %#lx : fix %ld addr %ld %ld \n", reinterpret_cast<uintptr_t>(&fragment),
              fragment.fix_size, fragment.address(), fragment.next->address());
  }
}

// A target that is no label keeps its relocation: it is an address, not an offset in the section.
// So does one that is out of reach, for the fixup's range check to report.
void rx_relaxer::convert_branch(frag& fragment, std::optional<known_value> target) const {
  uint8_t* opcode = opcode_of(fragment);
  const branch_opcodes head = opcodes_for(*opcode, fragment.relaxed_size());
  const rx_branch_form& holder = *head.holder;
  const bool in_opcode = holder.holds_distance_in_opcode();
  const unsigned field_offset = in_opcode ? 0 : head.count;
  const int64_t origin = address_of_insn(fragment) + field_offset -
                         static_cast<int64_t>(rx_opcode_before_field(in_opcode));
  const int64_t distance = target ? wrapping_subtract(target->value, origin) : 0;

  std::copy_n(head.bytes, head.count, opcode);
  if (in_opcode)
    *opcode = rx_with_short_distance(*opcode, static_cast<uint64_t>(distance));
  store_uint(opcode + head.count, holder.field_bytes, static_cast<uint64_t>(distance),
             byte_order::little);

  const rx_relaxable& insn = insn_of(fragment);
  fixup& fix = *insn.fix;
  fix.where = insn.opcode_offset + field_offset;
  fix.size = holder.field_bytes;
  fix.code = holder.code();
  fix.done = target && !options_.linkrelax && holder.reach.holds(distance);
}

void rx_relaxer::convert_immediate(frag& fragment, int64_t value) {
  const rx_relaxable& insn = insn_of(fragment);
  const unsigned size = fragment.relaxed_size() - insn.entry.value_offset;
  uint8_t* opcode = opcode_of(fragment);
  set_opcode_bits(opcode, insn.entry.field_position, length_field_width,
                  immediate_length_code(size));
  store_uint(opcode + insn.entry.value_offset, size, static_cast<uint64_t>(value),
             byte_order::little);
  insn.fix->size = static_cast<uint8_t>(size);
  insn.fix->code = rx_code_for(rx_signed_operand, size);
}

}  // namespace marlkit::qs
