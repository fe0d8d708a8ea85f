#include "assembler/config/rx/rx_relaxer.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "assembler/expr/arithmetic.h"
#include "support/prefetch.h"

namespace marlkit::qs {
namespace {

// A target that an alignment holds in place can make two sizes call for each other. After this
// many changes an instruction only grows.
constexpr uint8_t max_free_resizes = 20;

constexpr uint8_t bra_s = 0x08;
constexpr uint8_t bra_b = 0x2e;
constexpr uint8_t bra_w = 0x38;
constexpr uint8_t bra_a = 0x04;
constexpr uint8_t bsr_w = 0x39;
constexpr uint8_t bsr_a = 0x05;
constexpr uint8_t beq_s = 0x10;
constexpr uint8_t beq_b = 0x20;
constexpr uint8_t beq_w = 0x3a;
constexpr uint8_t bne_s = 0x18;
constexpr uint8_t bne_b = 0x21;
constexpr uint8_t bne_w = 0x3b;

enum class branch_class : uint8_t { bra, bsr, beq_or_bne, bcnd };

// By the opcode with which the instruction was emitted.
branch_class rx_opcode_type(uint8_t opcode) {
  switch (opcode) {
    case bra_s: return branch_class::bra;
    case bsr_w: return branch_class::bsr;
    case beq_s:
    case bne_s: return branch_class::beq_or_bne;
    default: return branch_class::bcnd;
  }
}

// The longest form that needs no second instruction, for a target that the linker will supply.
unsigned size_for_unknown_target(branch_class kind) {
  switch (kind) {
    case branch_class::beq_or_bne: return 3;
    case branch_class::bcnd: return 2;
    default: return 4;
  }
}

// The bytes in front of a branch's distance. A condition that has no form long enough becomes the
// opposite condition, which skips an unconditional branch.
struct branch_opcodes {
  uint8_t bytes[3];
  unsigned count = 1;
};

branch_opcodes equality_opcodes(bool is_ne, unsigned size) {
  const auto one_of = [&](uint8_t eq_form, uint8_t ne_form) { return is_ne ? ne_form : eq_form; };
  switch (size) {
    case 1: return {{one_of(beq_s, bne_s)}};
    case 2: return {{one_of(beq_b, bne_b)}};
    case 3: return {{one_of(beq_w, bne_w)}};
    default: return {{static_cast<uint8_t>(one_of(bne_s, beq_s) | size), bra_a}, 2};
  }
}

branch_opcodes condition_opcodes(uint8_t emitted, unsigned size) {
  if (size == 2)
    return {{emitted}};
  const auto opposite = static_cast<uint8_t>(emitted ^ 1);
  return {{opposite, static_cast<uint8_t>(size), size == 5 ? bra_w : bra_a}, 3};
}

branch_opcodes opcodes_for(uint8_t emitted, unsigned size) {
  constexpr uint8_t bra_forms[] = {bra_s, bra_b, bra_w, bra_a};
  switch (rx_opcode_type(emitted)) {
    case branch_class::bra: return {{bra_forms[size - 1]}};
    case branch_class::bsr: return {{size == 3 ? bsr_w : bsr_a}};
    case branch_class::beq_or_bne: return equality_opcodes(emitted == bne_s, size);
    default: return condition_opcodes(emitted, size);
  }
}

// By the bytes of the field.
constexpr reloc_code distance_codes[] = {OXL_RELOC_RX_DIR3U_PCREL, OXL_RELOC_8_PCREL,
                                         OXL_RELOC_16_PCREL, OXL_RELOC_24_PCREL};
constexpr reloc_code immediate_codes[] = {OXL_RELOC_NONE, OXL_RELOC_8, OXL_RELOC_RX_16_OP,
                                          OXL_RELOC_RX_24_OP, OXL_RELOC_RX_32_OP};

bool fits_distance_field(int64_t distance, unsigned bytes) {
  return bytes == 0 ? is_short_distance(distance) : fits_signed(distance, 8 * bytes);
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

void rx_relaxer::prefetch_data(const frag& fragment) const {
  prefetch(insn_of(fragment));
}

// Once the operand is known to name a symbol that the linker may substitute, sizing reads neither
// symbol again.
void rx_relaxer::prefetch_inputs(const frag& fragment) const {
  const rx_relaxable& insn = insn_of(fragment);
  if (reads_symbols(insn)) {
    for (const asm_symbol* symbol : {insn.add_symbol, insn.op_symbol}) {
      if (symbol)
        prefetch(*symbol);
    }
  }
  prefetch(*insn.fix);
}

// The fragments that the labels' values are counted from, and the flags of the symbols, which
// only the first sizing reads.
void rx_relaxer::prefetch_linked_inputs(const frag& fragment) const {
  const rx_relaxable& insn = insn_of(fragment);
  if (!reads_symbols(insn))
    return;
  for (const asm_symbol* symbol : {insn.add_symbol, insn.op_symbol}) {
    if (!symbol)
      continue;
    if (symbol->fragment)
      prefetch(*symbol->fragment);
    if (!insn.target_checked && symbol->lib_symbol)
      prefetch(*symbol->lib_symbol);
  }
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
  const auto reaches = [&](int64_t size, int64_t lowest, int64_t highest) {
    return distance >= lowest && distance <= highest + (fragment.relaxed_size() - size);
  };
  const branch_class kind = rx_opcode_type(*opcode_of(fragment));
  if (kind == branch_class::bcnd) {
    if (reaches(2, INT8_MIN, INT8_MAX))
      return 2;
    // The unconditional branch of the long forms begins two bytes later.
    return reaches(5, INT16_MIN + 2, INT16_MAX) ? 5 : 6;
  }

  if (kind != branch_class::bsr) {
    // The linker cannot relax the one-byte form.
    if (!options_.linkrelax &&
        reaches(1, int64_t{fragment.relaxed_size()} + 2, longest_short_branch))
      return 1;
    if (reaches(2, INT8_MIN, INT8_MAX))
      return 2;
  }
  if (reaches(3, INT16_MIN, INT16_MAX))
    return 3;
  return kind == branch_class::beq_or_bne ? 5 : 4;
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
  const unsigned field_size = fragment.relaxed_size() - head.count;
  const int64_t last_opcode_address = address_of_insn(fragment) + head.count - 1;
  const int64_t distance = target ? wrapping_subtract(target->value, last_opcode_address) : 0;

  std::copy_n(head.bytes, head.count, opcode);
  if (field_size == 0)
    set_short_distance(opcode, distance);
  store_uint(opcode + head.count, field_size, static_cast<uint64_t>(distance), byte_order::little);

  const rx_relaxable& insn = insn_of(fragment);
  fixup& fix = *insn.fix;
  fix.where = insn.opcode_offset + (field_size == 0 ? 0 : head.count);
  fix.size = static_cast<uint8_t>(field_size);
  fix.code = distance_codes[field_size];
  fix.done = target && !options_.linkrelax && fits_distance_field(distance, field_size);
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
  insn.fix->code = immediate_codes[size];
}

}  // namespace marlkit::qs
