/*
 * Collects the relocations of the output in memory and encodes them once the symbol indexes are
 * known. The calls build on each other: `count` finds how many entries each header needs,
 * `allocate` turns the counts into sizes and file positions, `add` and `add_link_order` queue
 * entries, and `finish` encodes them. Counts and queues are held per output section and per
 * header. A count may be larger than its queue but not smaller, since the space is fixed before
 * the entries are known.
 */
#include "objfile/elf/link/output_relocations.h"

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/write/file_positions.h"
#include "objfile/link/link_orders.h"

namespace marlkit {
namespace {

elf_shdr_record* header_of(const elf_section_record& section,
                           output_relocations::header_choice choice) {
  return choice == output_relocations::primary ? section.rel_hdr : section.rel_hdr2();
}

// Of the input's relocations, those of its first header come first.
uint64_t second_header_count(const section_record& input) {
  const elf_shdr_record* second = has_elf_data(input) ? elf_data(input).rel_hdr2() : nullptr;
  return second ? second->entry_count() : 0;
}

}  // namespace

bool output_relocations::count() {
  for (section_record& section : info_.output_file->sections) {
    // Relocations that link orders ask for start off the primary count, because `add_link_order`
    // queues them there.
    std::array<uint64_t, 2> counts{_oxl_count_link_order_relocs(section), 0};
    for (const link_order& order : section.link_orders) {
      const section_record* input = order.input_section();
      if (!input || !info_.emits_relocs())
        continue;
      // The count comes from the input and later decides how much memory is reserved. An entry
      // takes at least one byte, so a count above the file's size cannot be true.
      if (input->reloc_count > 0 && !oxl_file_holds(*input->owner, 0, input->reloc_count))
        return false;
      count_input(section, *input, counts);
    }
    section.reloc_count = counts[primary] + counts[second];
    // The flag is cleared as well as set, since `allocate` and `finish` pick their sections by it.
    section.flags = section.reloc_count > 0 ? section.flags | RELOC : section.flags & ~RELOC;
    if (section.reloc_count > 0)
      by_section_[&section].counts = counts;
    // The ELF writer names it and numbers it after the primary one.
    elf_section_record& data = elf_data(section);
    // A second header that the section already has is kept.
    if (counts[second] > 0 && !data.rel_hdr2())
      data.second_relocations(info_.output_file->section_arena()).header =
          info_.output_file->section_arena().make<elf_shdr_record>();
  }
  return true;
}

// The kind of a header is told by its entry size; one without counts as the output section's.
// Each of the input's two headers is told apart on its own, since both may be of one kind.
void output_relocations::count_input(const section_record& output_section,
                                     const section_record& input,
                                     std::array<uint64_t, 2>& counts) const {
  // The result is relative to the output section: with `uses_rela` set, a header whose entries
  // have no addend goes to `second`; with it unset, a header whose entries have one does.
  const auto choice_for = [&](const elf_shdr_record* header) {
    const bool is_rela = !header || header->sh_entsize == 0
                             ? output_section.uses_rela
                             : header->sh_entsize == elf_class_ops::rela_size;
    return is_rela == output_section.uses_rela ? primary : second;
  };
  const elf_section_record* data = has_elf_data(input) ? &elf_data(input) : nullptr;
  const uint64_t in_second = second_header_count(input);
  // With a `reloc_count` of 10 and 3 entries in the second header, 7 count for the first. Both
  // numbers may be added to the same output header.
  counts[choice_for(data ? data->rel_hdr : nullptr)] += input.reloc_count - in_second;
  if (in_second > 0)
    counts[choice_for(data->rel_hdr2())] += in_second;
}

void output_relocations::allocate() {
  for (section_record& section : info_.output_file->sections) {
    if (!section.has(RELOC))
      continue;
    section_relocs& relocs = by_section_[&section];
    for (const header_choice choice : {primary, second}) {
      if (elf_shdr_record* header = header_of(elf_data(section), choice)) {
        // Sizes come from the counts, so they must all be set before the file positions are
        // assigned below.
        header->sh_size = header->sh_entsize * relocs.counts[choice];
        relocs.pending[choice].reserve(relocs.counts[choice]);
      }
    }
  }
  _oxl_elf_assign_file_positions_for_relocs(*info_.output_file);
}

// An input header that is absent or empty matches nothing and leaves its choice at `primary`, the
// zero value. The caller thus gets two choices even when the input has a single header.
std::optional<std::array<output_relocations::header_choice, 2>> output_relocations::headers_for(
    const section_record& input) const {
  const elf_section_record& output = elf_data(*input.output_section);
  const elf_section_record& data = elf_data(input);
  const elf_shdr_record* const input_headers[] = {data.rel_hdr, data.rel_hdr2()};
  std::array<header_choice, 2> choices{};
  for (size_t i = 0; i < choices.size(); ++i) {
    const elf_shdr_record* header = input_headers[i];
    if (!header || header->sh_size == 0)
      continue;
    const auto suits = [&](header_choice choice) {
      const elf_shdr_record* output_header = header_of(output, choice);
      return output_header && output_header->sh_entsize == header->sh_entsize;
    };
    if (suits(primary) || suits(second)) {
      choices[i] = suits(primary) ? primary : second;
      continue;
    }
    oxl_report("%B: relocation size mismatch in %B section %A", *info_.output_file, *input.owner,
               input);
    return oxl_fail(library_error::wrong_format, std::nullopt);
  }
  return choices;
}

// The chosen header must exist, as one returned by `headers_for` for a header with entries does.
bool output_relocations::keeps_addends(const section_record& output_section,
                                       header_choice header) const {
  return header_of(elf_data(output_section), header)->sh_type == SHT_RELA;
}

// Marks the entry so that the strip options cannot drop its symbol, and keeps the pointer, through
// which `finish` reads the index. The order of the calls is the order of the entries in the
// output.
void output_relocations::add(const section_record& output_section, header_choice header,
                             const elf_rela_record& reloc, elf_link_hash_entry* entry) {
  if (entry)
    entry->needed_in_output = true;
  by_section_[&output_section].pending[header].push_back({reloc, entry});
}

// Queues a relocation that the link itself asks for, against a section or a named symbol. A name
// that is defined in a placed section is turned into a relocation against the output section;
// other names keep their entry and get their index in `finish`.
bool output_relocations::add_link_order(section_record& output_section, const link_order& order) {
  const link_order_reloc& wanted = *order.reloc();
  const reloc_kind* kind = oxl_reloc_type_lookup(*info_.output_file, wanted.code);
  if (!kind)
    return oxl_fail(library_error::bad_value);

  const section_record* base = wanted.section;
  elf_link_hash_entry* entry = nullptr;
  int64_t addend = wanted.addend;
  if (!base) {
    link_hash_entry* named =
        oxl_wrapped_link_hash_lookup(*info_.output_file, info_, wanted.symbol_name);
    // If the callback accepts the missing name, the relocation goes on with symbol index 0 and no
    // entry.
    if (!named && !info_.callbacks->unattached_reloc(wanted.symbol_name, {}))
      return false;
    entry = named ? &as_elf_entry(named->followed()) : nullptr;
  }
  // The addend of a set's element holds the symbol's value already.
  if (entry && entry->is_defined() && entry->def_section->output_section) {
    base = entry->def_section->output_section;
    // An addend of 0x10 and an output address of 0x4000 give 0x4010.
    addend += static_cast<int64_t>(entry->def_section->output_address());
    // With the entry cleared, `finish` leaves the section's symbol index in place.
    entry = nullptr;
  }
  // Such a kind takes its addend from the section's contents, so a nonzero one has to be stored
  // there too.
  if (kind->partial_inplace && addend != 0 &&
      !store_addend_in_place(info_, output_section, order, *kind, addend))
    return false;

  // Offset 0x20 in a section at 0x1000 is stored as 0x1020, or as 0x20 in relocatable output,
  // where offsets count from the section. Where an entry is passed, the index of 0 is a
  // placeholder.
  add(output_section, primary,
      {.r_offset = order.offset + (info_.relocatable ? 0 : output_section.vma),
       .r_info = elf_reloc_info(base ? base->target_index : 0, kind->type),
       .r_addend = addend},
      entry);
  return true;
}

// The relocations of a section that had nothing to relocate leave null entries at the end.
void output_relocations::finish() {
  object_file& output = *info_.output_file;
  const elf_class_ops ops = elf_class(output);
  for (section_record& section : output.sections) {
    if (!section.has(RELOC))
      continue;
    const section_relocs& relocs = by_section_[&section];
    for (const header_choice choice : {primary, second}) {
      elf_shdr_record* header = header_of(elf_data(section), choice);
      if (!header)
        continue;
      header->contents = output.arena.make_array<uint8_t>(header->sh_size);
      // The buffer has room for the counted entries alone; a longer queue would be written past
      // its end.
      if (relocs.pending[choice].size() > relocs.counts[choice])
        _oxl_abort();
      uint8_t* stored = header->contents.data();
      // Each pair is a copy, so setting the index does not change the queue.
      for (auto [reloc, entry] : relocs.pending[choice]) {
        if (entry)
          reloc.r_info = elf_reloc_info(entry->output_index, reloc.type());
        ops.swap_entry_out(*header, reloc, stored);
        stored += header->sh_entsize;
      }
    }
    section.reloc_count = 0;  // keeps the ELF writer from making relocations of its own
  }
}

}  // namespace marlkit
