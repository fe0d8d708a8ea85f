/*
 * Shortens the marked instructions of one input code section and keeps its relocations and symbols
 * in step with the bytes that go. run_pass sorts the relocations, lets a relax_pass edit them
 * along with the contents, and asks the branch guard whether a branch was broken. If so, it
 * restores the snapshot and sweeps again, leaving alone what the guard has frozen. Only an
 * accepted sweep is committed, which sets the section's size and moves its symbols. The result
 * tells the caller whether another pass is wanted.
 */
#include "objfile/rx/link/relaxation.h"

#include <algorithm>

#include "objfile/elf/link/input_data.h"
#include "objfile/rx/link/branch_guard.h"
#include "objfile/rx/link/markers.h"
#include "objfile/rx/link/shortening.h"

namespace marlkit {
namespace {

// In the order in which the operands' relocations follow a marker.
constexpr std::pair<int64_t, void (*)(marked_instruction&, const rx_operand&)> operand_rules[] = {
    {RELAX_DSP_B0_BITS10, shorten_displacement_b0_bits10},
    {RELAX_DSP_B0_BITS32, shorten_displacement_b0_bits32},
    {RELAX_DSP_B1_BITS10, shorten_displacement_b1_bits10},
    {RELAX_IMM_B0_BITS10, shorten_immediate_b0_bits10},
    {RELAX_IMM_B1_BITS32, shorten_immediate_b1_bits32},
    {RELAX_BRANCH, shorten_branch},
};

void shorten(marked_instruction insn) {
  std::span<elf_rela_record> relocs = insn.operand_relocs();
  // The marker's addend also holds the number of operand runs that follow. A flagged operand's run
  // is taken off the span even when its value is unknown, since otherwise the next rule would be
  // handed the wrong operand.
  int64_t announced = insn.marker().r_addend & RELAX_RELOC_COUNT;
  for (const auto& [flag, rule] : operand_rules) {
    if (!is_marker(insn.marker(), flag))
      continue;
    --announced;
    if (const rx_operand operand = insn.context().operands.rx_offset_for_reloc(relocs);
        operand.value)
      rule(insn, operand);
  }
  oxl_assert(announced == 0);
  shorten_store_immediate(insn);
}

struct held_section {
  mutable_byte_span contents;
  std::span<elf_rela_record> relocs;
  std::span<elf_sym_record> local_symbols;
};

// Groups the file's symbols by code section, so that later passes need not search the file again.
// The index keeps pointers into local_symbols, whose storage must therefore stay in place while
// the index is used. A global listed twice would be moved twice.
void index_symbols(rx_link_state& state, object_file& file,
                   std::span<elf_sym_record> local_symbols) {
  for (elf_sym_record& symbol : local_symbols) {
    if (const section_record* home = elf_link_section_of(file, symbol); home && home->has(CODE))
      state.section_symbols[home].locals.push_back(&symbol);
  }
  // Under --wrap, or through an alias, two symbols of a file can lead to one entry.
  std::unordered_set<const link_hash_entry*> seen;
  for (size_t index = elf_link_first_global(file); index < elf_link_symbol_count(file); ++index) {
    link_hash_entry* entry = elf_link_entry_of(file, index);
    if (entry && entry->is_defined() && entry->def_section->owner == &file &&
        seen.insert(entry).second)
      state.section_symbols[entry->def_section].globals.push_back(&as_elf_entry(*entry));
  }
}

class relax_pass {
 public:
  relax_pass(link_info_record& link, section_record& section, const held_section& held,
             const section_alignments& alignments, bool allows_three_bit_branches)
      : held_(held),
        alignments_(alignments),
        bytes_(held.contents.first(section.size), alignments.points),
        operands_(link, section, held.local_symbols, &bytes_),
        context_{link, section, bytes_, operands_, allows_three_bit_branches} {}

  // Edits the contents and the relocations.
  const shrinking_section& sweep(const branch_guard& guard) {
    for (std::span<elf_rela_record> rest = held_.relocs; !rest.empty();) {
      // The search starts one past the front, so a marker there opens its own group and each round
      // uses up at least one relocation.
      const auto next_marker =
          std::ranges::find(rest.subspan(1), R_RX_OV_RELAX, &elf_rela_record::type);
      visit({rest.begin(), next_marker}, next_marker != rest.end() ? &*next_marker : nullptr,
            guard);
      rest = {next_marker, rest.end()};
    }
    new_size_ = bytes_.finish();
    return bytes_;
  }

  // Lets the section's size and its symbols follow. Whether another pass is wanted.
  bool commit() {
    // Call this once, after an accepted sweep: the snapshot covers neither the size nor the
    // symbols, so nothing here can be taken back.
    context_.section.size = new_size_;
    if (bytes_.has_changed()) {
      move_padding_starts();
      move_symbols();
    }
    return context_.wants_another_pass || bytes_.has_dropped_padding();
  }

 private:
  // A marker, and the relocations up to the next.
  void visit(std::span<elf_rela_record> relocs, const elf_rela_record* next_marker,
             const branch_guard& guard) {
    const elf_rela_record& first = relocs.front();
    // The bytes must advance even to a frozen place, so that call comes first. Both calls need the
    // offset from before this pass, which the loop below overwrites, as `first` refers to the
    // first record of the same span.
    const bool may_change = bytes_.advance_to(first.r_offset) && !guard.is_frozen(first.r_offset);
    for (elf_rela_record& reloc : relocs)
      reloc.r_offset = bytes_.moved(reloc.r_offset);
    if (may_change && first.type() == R_RX_OV_RELAX &&
        !is_marker(first, RELAX_ALIGN | RELAX_ALIGN_END))
      shorten({context_, relocs, next_marker});
  }

  // Even where there was no padding, the NOPs have made some.
  void move_padding_starts() {
    for (const auto& [marker, point] : alignments_.starts)
      marker->r_offset = bytes_.padding_start(point);
  }

  void move_symbols() {
    rx_link_state& state = context_.link.backend<rx_link_state>();
    section_record& section = context_.section;
    if (state.indexed_files.insert(section.owner).second)
      index_symbols(state, *section.owner, held_.local_symbols);

    const rx_section_symbols& symbols = state.section_symbols[&section];
    for (elf_sym_record* symbol : symbols.locals)
      move(symbol->st_value, symbol->st_size);
    for (elf_link_hash_entry* entry : symbols.globals) {
      // A script may have given the name another meaning since.
      if (entry->is_defined() && entry->def_section == &section)
        move(entry->def_value, entry->symbol_size);
    }
  }

  void move(uint64_t& value, uint64_t& size) const {
    // The new size is worked out from the old start, so the value has to move last.
    if (size != 0)
      size = bytes_.resized(value, size);
    value = bytes_.moved(value);
  }

  // Declaration order matters: the operand reader is given the address of bytes_, and the context
  // is built from both.
  held_section held_;
  const section_alignments& alignments_;
  shrinking_section bytes_;
  rx_operand_reader operands_;
  relax_context context_;
  uint64_t new_size_ = 0;
};

// All that a sweep changes, as it was before.
class snapshot {
 public:
  snapshot(const held_section& held, rx_link_state& state)
      : held_(held),
        state_(state),
        contents_(held.contents.begin(), held.contents.end()),
        relocs_(held.relocs.begin(), held.relocs.end()),
        assumption_count_(state.assumptions.size()) {}

  // Copies back in place, so pointers to relocations, such as those in the alignments, stay valid.
  // Cutting the assumptions to their old count is enough as long as a sweep only appends to them.
  void restore() const {
    std::ranges::copy(contents_, held_.contents.begin());
    std::ranges::copy(relocs_, held_.relocs.begin());
    state_.assumptions.resize(assumption_count_);
  }

 private:
  const held_section& held_;
  rx_link_state& state_;
  byte_vector contents_;
  std::vector<elf_rela_record> relocs_;
  size_t assumption_count_;
};

// Whether another pass is wanted.
bool run_pass(link_info_record& link, section_record& section, const held_section& held,
              bool allows_three_bit_branches) {
  sort_for_relaxation(held.relocs);
  const section_alignments alignments = find_alignments(held.relocs, section.size);
  branch_guard guard(section, held.relocs, alignments.points,
                     {link, section, held.local_symbols, nullptr});
  // The copies are made only when the guard is watching. It must not report a broken branch
  // otherwise, as the restore below would have no snapshot to use.
  std::optional<snapshot> before;
  if (guard.is_watching())
    before.emplace(held, link.backend<rx_link_state>());

  while (true) {
    relax_pass pass(link, section, held, alignments, allows_three_bit_branches);
    if (!guard.freeze_for_broken_branches(pass.sweep(guard)))
      return pass.commit();
    before->restore();
  }
}

bool can_be_relaxed(const section_record& section, const link_info_record& link) {
  // Only the ELF final link takes the edited contents and relocations.
  return !link.relocatable && elf_hash_table(link) && link.output_file->is_elf() &&
         section.has_all(RELOC | CODE | CONTENTS) && section.reloc_count != 0 &&
         section.info_kind == section_info_kind::none && section.output_section &&
         !section.is_discarded();
}

}  // namespace

std::optional<bool> elf32_rx_relax_section(section_record& section, link_info_record& link) {
  if (!can_be_relaxed(section, link))
    return false;
  const auto contents = elf_link_section_contents(section);
  // Each read is tried only if the one before it succeeded, so an empty relocs stands for a
  // failure of any of them, before anything was edited.
  const auto local_symbols = contents ? elf_link_local_symbols(*section.owner) : std::nullopt;
  const auto relocs = local_symbols ? _oxl_elf_link_read_relocs(section) : std::nullopt;
  if (!relocs)
    return std::nullopt;

  const held_section held{*contents, *relocs, *local_symbols};
  if (run_pass(link, section, held, /*allows_three_bit_branches=*/false))
    return true;
  // Three bits cannot reach less far than 3, so they are tried only once all else has settled.
  run_pass(link, section, held, /*allows_three_bit_branches=*/true);
  // The three-bit pass does not itself ask for another, whatever it changed.
  return false;
}

}  // namespace marlkit
