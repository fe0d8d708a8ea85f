/*
 * Works out what an operand's relocations come to while a section is shrinking, and again for the
 * noted assumptions. The reader cuts one run at a time off the front of a span. A lone relocation
 * gives its symbol's address plus addend; a longer run is calculated on a stack, and its last
 * relocation only names the field. Along the way the operand learns which section its symbol lies
 * in, which the branch rules need to judge how far a distance may still grow. An operand without a
 * value is one that cannot be judged.
 */
#include "objfile/rx/link/operand.h"

#include <algorithm>

#include "objfile/elf/constants.h"
#include "objfile/elf/link/input_data.h"
#include "objfile/elf/link/section_edit.h"
#include "objfile/rx/link/field.h"
#include "objfile/rx/link/relocation_stack.h"
#include "objfile/rx/relocation_table.h"

namespace marlkit {
namespace {

bool report_outgrown(link_info_record& link, const rx_operand_assumption& assumed,
                     std::span<const elf_sym_record> local_symbols) {
  object_file& file = *assumed.section->owner;
  const size_t index = assumed.run.front().symbol_index();
  link_hash_entry* entry = elf_link_entry_of(file, index);
  const std::string_view name =
      entry ? entry->name : elf_link_symbol_name(file, local_symbols[index]).value_or("");
  const elf_rela_record& field = assumed.run.back();
  return link.callbacks->reloc_overflow(entry, name, rx_reloc_kind(field.type()).name, 0,
                                        {&file, assumed.section, field.r_offset});
}

}  // namespace

// A run is any number of stack operations and the first relocation after them that is not one. The
// caller's span is moved past it, so repeated calls walk through all operands. If no such
// relocation follows, the span is emptied and the operand comes back without a run.
rx_operand rx_operand_reader::rx_offset_for_reloc(std::span<elf_rela_record>& relocs) const {
  const auto first = std::ranges::find_if(
      relocs, [](const elf_rela_record& reloc) { return reloc.type() != R_RX_NONE; });
  const auto last = std::find_if(first, relocs.end(), [](const elf_rela_record& reloc) {
    return !rx_is_stack_operation(reloc.type());
  });
  if (last == relocs.end()) {
    relocs = {};
    return {};
  }
  rx_operand operand{.run = {first, last + 1}};
  relocs = {last + 1, relocs.end()};
  operand.scale_power = std::max<unsigned>(rx_field_of(operand.type()).scale_power,
                                           rx_reloc_kind(operand.type()).rightshift);
  operand.value = evaluate(operand);
  return operand;
}

std::optional<int64_t> rx_operand_reader::evaluate(rx_operand& operand) const {
  // This is the plain address of the symbol; the distance from a branch, for one, is left to the
  // caller.
  if (operand.run.size() == 1)
    return symbol_value(operand.run.front(), operand);

  // A stack of its own keeps this trial calculation from reading or disturbing the entries that
  // the link's stack carries from one run to the next.
  rx_stack stack;
  for (const elf_rela_record& reloc : operand.run.first(operand.run.size() - 1)) {
    if (rx_pushed_value_of(reloc.type()) == rx_pushed_value::none)
      stack.calculate(reloc.type());
    else if (const std::optional<uint64_t> value = pushed_value(reloc, operand))
      stack.push(*value);
    else
      return std::nullopt;
  }
  const int64_t value = stack.pop();
  // The result counts only if the field takes its value from the stack; a longer run that ends in
  // another kind of field has no value here.
  const bool is_sound =
      !stack.take_misuse() && rx_field_of(operand.type()).source == rx_value_source::stack;
  return is_sound ? std::optional(value) : std::nullopt;
}

std::optional<uint64_t> rx_operand_reader::pushed_value(const elf_rela_record& reloc,
                                                        rx_operand& operand) const {
  switch (rx_pushed_value_of(reloc.type())) {
    case rx_pushed_value::section_size:
      // While the section shrinks its recorded size is still the old one, so the end is translated
      // like any other offset.
      return shrinking_ ? shrinking_->moved(section_.size) : section_.size;
    case rx_pushed_value::section_address: return section_.output_section->vma;
    case rx_pushed_value::rom_start: return special_symbol(rx_rom_start_symbol);
    case rx_pushed_value::ram_start: return special_symbol(rx_ram_start_symbol);
    default: return symbol_value(reloc, operand);
  }
}

std::optional<uint64_t> rx_operand_reader::symbol_value(const elf_rela_record& reloc,
                                                        rx_operand& operand) const {
  object_file& file = *section_.owner;
  section_record* home = nullptr;
  uint64_t offset = 0;
  uint64_t addend = reloc.r_addend;
  if (const link_hash_entry* entry = elf_link_entry_of(file, reloc.symbol_index())) {
    // An undefined weak symbol counts as 0, without the addend and without a home section. Any
    // other undefined symbol leaves the operand without a value.
    if (!entry->is_defined())
      return entry->state == link_hash_undefined_weak ? std::optional<uint64_t>(0) : std::nullopt;
    home = entry->def_section;
    offset = entry->def_value;
  } else if (reloc.symbol_index() < local_symbols_.size()) {
    const elf_sym_record& symbol = local_symbols_[reloc.symbol_index()];
    home = elf_link_section_of(file, symbol);
    offset = symbol.st_value;
    // Merging places entities one by one, so the offset is translated before the address is taken.
    // A named symbol at 4 with addend 8 has 4 looked up and 8 added afterwards; a section symbol
    // at 0 with addend 8 has 8 looked up and nothing added.
    if (home && home->info_kind == section_info_kind::merged) {
      // With a section's own symbol it is the addend that picks the entity.
      if (symbol.type() == STT_SECTION)
        offset += std::exchange(addend, 0);
      const section_place entity = _oxl_merged_section_offset(*home, offset);
      home = entity.section;
      offset = entity.offset;
    }
  }

  operand.home = home;
  // This offset includes the addend and is not adjusted for removed bytes, unlike the address
  // below, where the symbol's own offset is moved first and the addend added after.
  operand.offset_in_home = offset + addend;
  const std::optional<uint64_t> address = address_of(home, offset);
  return address ? std::optional(*address + addend) : std::nullopt;
}

// Not through the link's cache, which must only ever hold final addresses.
std::optional<uint64_t> rx_operand_reader::special_symbol(std::string_view name) const {
  const link_hash_entry* entry = link_.link_hash->lookup_followed(name);
  return entry && entry->is_defined() ? address_of(entry->def_section, entry->def_value)
                                      : std::nullopt;
}

std::optional<uint64_t> rx_operand_reader::address_of(const section_record* home,
                                                      uint64_t offset) const {
  if (!home || !home->output_section || home->is_discarded())
    return std::nullopt;
  // Only the section now being shrunk has removals still to be reckoned with; offsets in others
  // are taken as they stand.
  return home->output_address() +
         (shrinking_ && home == &section_ ? shrinking_->moved(offset) : offset);
}

bool rx_check_operand_assumptions(link_info_record& link) {
  for (rx_operand_assumption& assumed : link.backend<rx_link_state>().assumptions) {
    const std::optional<std::span<elf_sym_record>> local_symbols =
        elf_link_local_symbols(*assumed.section->owner);
    if (!local_symbols)
      return false;
    // The reader advances the span it is given, so it gets a separate one and the stored run stays
    // whole for the report. With no shrinking section passed, offsets are used untranslated.
    std::span<elf_rela_record> run = assumed.run;
    const std::optional<int64_t> value =
        rx_operand_reader(link, *assumed.section, *local_symbols, nullptr)
            .rx_offset_for_reloc(run)
            .value;
    if (value && !assumed.range.holds(*value) && !report_outgrown(link, assumed, *local_symbols))
      return false;
  }
  return true;
}

}  // namespace marlkit
