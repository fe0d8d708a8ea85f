#include "objfile/elf/link/output_relocations.h"

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/write/file_positions.h"
#include "objfile/link/link_orders.h"

namespace marlkit {

bool output_relocations::count() {
  for (section_record& section : info_.output_file->sections) {
    section.reloc_count = _oxl_count_link_order_relocs(section);
    for (const link_order& order : section.link_orders) {
      const section_record* input = order.input_section();
      if (!input || !info_.emits_relocs())
        continue;
      if (input->reloc_count > 0 && !oxl_file_holds(*input->owner, 0, input->reloc_count))
        return false;
      section.reloc_count += input->reloc_count;
    }
    section.flags = section.reloc_count > 0 ? section.flags | RELOC : section.flags & ~RELOC;
  }
  return true;
}

void output_relocations::allocate() {
  for (section_record& section : info_.output_file->sections) {
    if (!section.has(RELOC))
      continue;
    elf_shdr_record& header = *elf_data(section).rel_hdr;
    header.sh_size = header.sh_entsize * section.reloc_count;
    by_section_[&section].reserve(section.reloc_count);
  }
  _oxl_elf_assign_file_positions_for_relocs(*info_.output_file);
}

bool output_relocations::check_kind(const section_record& input) const {
  const elf_shdr_record* output_header = elf_data(*input.output_section).rel_hdr;
  const uint64_t entry_size = output_header ? output_header->sh_entsize : 0;
  const elf_section_record& data = elf_data(input);
  const auto suits = [&](const elf_shdr_record* header) {
    return !header || header->sh_size == 0 || header->sh_entsize == entry_size;
  };
  if (suits(data.rel_hdr) && suits(data.rel_hdr2()))
    return true;
  oxl_report("%B: relocation size mismatch in %B section %A", *info_.output_file, *input.owner,
             input);
  return oxl_fail(library_error::wrong_format);
}

void output_relocations::add(const section_record& output_section, const elf_rela_record& reloc,
                             elf_link_hash_entry* entry) {
  if (entry)
    entry->needed_in_output = true;
  by_section_[&output_section].push_back({reloc, entry});
}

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
    if (!named && !info_.callbacks->unattached_reloc(wanted.symbol_name, {}))
      return false;
    entry = named ? &as_elf_entry(named->followed()) : nullptr;
  }
  // The addend of a set's element holds the symbol's value already.
  if (entry && entry->is_defined() && entry->def_section->output_section) {
    base = entry->def_section->output_section;
    addend += static_cast<int64_t>(entry->def_section->output_address());
    entry = nullptr;
  }
  if (kind->partial_inplace && addend != 0 &&
      !store_addend_in_place(info_, output_section, order, *kind, addend))
    return false;

  add(output_section,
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
    elf_shdr_record& header = *elf_data(section).rel_hdr;
    header.contents = output.arena.make_array<uint8_t>(header.sh_size);
    const std::vector<pending_reloc>& relocs = by_section_[&section];
    if (relocs.size() > section.reloc_count)
      _oxl_abort();

    uint8_t* stored = header.contents.data();
    for (auto [reloc, entry] : relocs) {
      if (entry)
        reloc.r_info = elf_reloc_info(entry->output_index, reloc.type());
      ops.swap_entry_out(header, reloc, stored);
      stored += header.sh_entsize;
    }
    section.reloc_count = 0;  // keeps the ELF writer from making relocations of its own
  }
}

}  // namespace marlkit
