#include "assembler/layout/relocation_writer.h"

#include <algorithm>

#include "support/read_ahead.h"
#include "support/reversed.h"

namespace marlkit::qs {
namespace {

std::vector<const frag*> fragments_with_bytes(const section_info& whole) {
  std::vector<const frag*> fragments;
  for (const frag* fragment = whole.first_frag; fragment; fragment = fragment->next) {
    if (fragment->fix_size != 0)
      fragments.push_back(fragment);
  }
  return fragments;
}

const frag* fragment_holding(const std::vector<const frag*>& fragments, uint64_t address) {
  const auto found = std::partition_point(fragments.begin(), fragments.end(), [&](const frag* f) {
    return f->address() + f->fix_size <= address;
  });
  return found != fragments.end() && (*found)->address() <= address ? *found : nullptr;
}

}  // namespace

void relocation_writer::resolve_explicit_relocs() {
  for (const reloc_list_entry& entry : reversed(job_.fixups.reloc_list))
    resolve_explicit(entry);
}

std::optional<relocation_writer::anchored> relocation_writer::anchor(asm_symbol& symbol) {
  job_.symbols.resolve_symbol_value(symbol);
  const expression& value = job_.symbols.get_value_expression(symbol);
  if (value.is_constant())
    return anchored{symbol, 0};
  if (value.op == EXPR_SYMBOL && job_.symbols.get_value_expression(*value.add_symbol).is_constant())
    return anchored{*value.add_symbol, static_cast<uint64_t>(value.add_number)};
  return std::nullopt;
}

void relocation_writer::resolve_explicit(const reloc_list_entry& entry) {
  const std::optional<anchored> location = anchor(*entry.offset_symbol);
  const bool is_placed = location && job_.symbols.is_ordinary(*location->symbol.section);
  if (!is_placed)
    job_.diag.bad_where(entry.place, "invalid offset expression");

  reloc_record record{.addend = static_cast<uint64_t>(entry.addend), .howto = entry.kind};
  if (entry.symbol) {
    if (const std::optional<anchored> target = anchor(*entry.symbol)) {
      job_.symbols.mark_used_in_reloc(target->symbol);
      record.symbol = target->symbol.lib_symbol;
      record.addend += target->offset;
    } else {
      job_.diag.bad_where(entry.place, "invalid reloc expression");
    }
  }
  if (!record.symbol)
    record.symbol = job_.sections.section_symbol(absolute_section()).lib_symbol;

  if (is_placed) {
    record.address = job_.symbols.get_value(location->symbol) + location->offset;
    explicit_[location->symbol.section].push_back({record, entry.place});
  }
}

// The fixups of all sections go in one walk. Most fixups that are left make one relocation each.
// Reserving for them spares a large section the copies of a growing vector, and the peak of memory
// that the last copy makes.
void relocation_writer::write_relocs(std::span<section_info* const> sections) {
  reloc_vector relocs;
  size_t finished = 0;
  const auto finish_sections_before = [&](size_t index) {
    for (; finished < index; ++finished) {
      finish_section(*sections[finished], relocs);
      relocs = {};
    }
  };
  const auto fixups = fixups_of(sections);
  for (const auto [index, fix] :
       read_ahead(fixups, ask_for_named_records, ask_for_linked_records)) {
    finish_sections_before(index);
    section_record& section = *sections[index]->section;
    relocs.reserve(sections[index]->fixups_left);
    if (fix.done)
      continue;
    if (fix.where + fix.size > fix.fragment->fix_size)
      job_.diag.bad_where(fix.place, "internal error: fixup not contained within frag");
    size_t next = relocs.size();
    job_.target.tc_gen_reloc(section, fix, relocs);
    for (; next < relocs.size(); ++next)
      install(section, relocs[next], *fix.fragment, fix.place);
  }
  finish_sections_before(sections.size());
}

// Behind the relocations of the fixups come those that the source asked for.
void relocation_writer::finish_section(const section_info& whole, reloc_vector& relocs) {
  append_explicit(whole, relocs);
  if (!relocs.empty()) {
    whole.section->flags |= RELOC;
    oxl_set_reloc(*whole.section, std::move(relocs));
  }
}

void relocation_writer::append_explicit(const section_info& whole, reloc_vector& relocs) {
  const auto found = explicit_.find(whole.section);
  if (found == explicit_.end())
    return;
  const std::vector<const frag*> fragments = fragments_with_bytes(whole);
  for (const auto& reloc : reversed(found->second)) {
    if (const frag* fragment = fragment_holding(fragments, reloc.record.address))
      install(*whole.section, relocs.emplace_back(reloc.record), *fragment, reloc.place);
    else
      job_.diag.bad_where(reloc.place, "reloc not within (fixed part of) section");
  }
}

void relocation_writer::install(section_record& section, reloc_record& reloc, const frag& fragment,
                                source_place place) {
  const symbol_record& symbol = *reloc.symbol;
  const bool stands_for_no_symbol = symbol.has(SYMBOL_SECTION) && symbol.section->is_absolute();
  if (!symbol.has(SYMBOL_KEEP) && !stands_for_no_symbol)
    job_.diag.bad_where(place, "redefined symbol cannot be used on reloc");

  reloc_site site{.file = job_.output,
                  .section = section,
                  .data = {fragment.bytes, fragment.fix_size},
                  .data_offset = fragment.address()};
  const reloc_result result = oxl_install_relocation(reloc, site);
  if (result == reloc_result::overflow) {
    job_.diag.bad_where(place, "relocation overflow");
  } else if (result == reloc_result::out_of_range) {
    job_.diag.bad_where(place, "relocation out of range");
  } else if (result != reloc_result::ok) {
    job_.diag.fatal("%s:%u: bad return from oxl_install_relocation: %x",
                    job_.diag.tracker().file_name(place.file), place.line, result);
  }
}

}  // namespace marlkit::qs
