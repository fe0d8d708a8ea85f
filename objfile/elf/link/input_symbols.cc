/*
 * Gives the final link its view of one input's symbols: the records, the section behind each local
 * one, and the index it received in the output. read() must run first; it fills three vectors that
 * share the input's symbol index, and copies the wanted locals to the output. Locals passed over
 * then can still be written later through output_index_of, when something refers to them. The
 * class also looks up the names inside complex expressions, as symbols or as output sections.
 */
#include "objfile/elf/link/input_symbols.h"

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/link/input_data.h"
#include "objfile/elf/link/section_edit.h"
#include "objfile/elf/read/symbols.h"
#include "objfile/link/excluded_sections.h"

namespace marlkit {

bool input_symbols::read() {
  // No later phase needs the held symbols.
  auto symbols = std::exchange(elf_data(file_).link.local_symbols, std::nullopt);
  if (!symbols)
    symbols = elf_link_read_local_symbols(file_);
  if (!symbols)
    return false;
  locals = std::move(*symbols);
  local_sections.resize(locals.size());
  output_indexes_.resize(locals.size());
  has_mixed_table_ = elf_data(file_).input.bad_symtab;

  // In a mixed table `locals` also holds the globals. They are skipped, which leaves them a null
  // section and output index 0. For the others find_section comes first, as write_if_wanted tests
  // the section it stores.
  for (size_t index = 0; index < locals.size(); ++index) {
    if (!is_global(index) && !(find_section(index) && write_if_wanted(index)))
      return false;
  }
  return true;
}

bool input_symbols::find_section(size_t index) {
  elf_sym_record& symbol = locals[index];
  // Indexes from SHN_LORESERVE up are special values, not positions, so they are exempt from the
  // range check.
  if (symbol.st_shndx < SHN_LORESERVE && symbol.st_shndx >= elf_data(file_).section_count())
    return oxl_fail(library_error::bad_value);

  section_record* section = elf_link_section_of(file_, symbol);
  // A section symbol is not moved: in a merged section, what it refers to depends on the addend of
  // each relocation.
  if (section && symbol.type() != STT_SECTION) {
    const section_place place = _oxl_merged_section_offset(*section, symbol.st_value);
    section = place.section;
    symbol.st_value = place.offset;
  }
  local_sections[index] = section;
  return true;
}

// Returns true for a symbol that is passed over as well as for one written; false means a failure.
// Skipped symbols keep output index 0.
bool input_symbols::write_if_wanted(size_t index) {
  const section_record* section = local_sections[index];
  // Relocations use the symbols of the output's sections in place of an input's.
  if (index == 0 || !section || locals[index].type() == STT_SECTION)
    return true;
  if (!output_ || info_.symbol_strip == strip_all || info_.local_discard == discard_all_locals)
    return true;
  // The output section is looked at for real sections; symbols in pseudo-sections such as the
  // absolute one pass this test.
  if (!section->is_pseudo() && is_removed_from_output(*info_.output_file, section->output_section))
    return true;

  const std::optional<std::string_view> name = elf_link_symbol_name(file_, locals[index]);
  if (!name)
    return false;
  const bool is_discarded_label =
      info_.discards_temporary_labels_in(*section) && file_.target->is_local_label_name(*name);
  return info_.strips_symbol(*name) || is_discarded_label || write(index, *name);
}

bool input_symbols::write(size_t index, std::string_view name) {
  const section_record& section = *local_sections[index];
  // Placed in a copy, because relocations go on using the value in `locals`, which is relative to
  // the input section.
  elf_sym_record symbol = locals[index];
  if (!output_->place(symbol, section))
    return false;
  // A symbol of an excluded section keeps its slot and index but loses its name.
  output_indexes_[index] = output_->add(section.has(EXCLUDE) ? "" : name, symbol);
  return true;
}

// Ignores the stripping and discarding rules of write_if_wanted, since the caller needs an index.
// An unwritten symbol requires a non-null output_.
std::optional<uint32_t> input_symbols::output_index_of(size_t index) {
  if (!is_written(index)) {
    if (!local_sections[index])
      return oxl_fail(library_error::bad_value, std::nullopt);
    const std::optional<std::string_view> name = elf_link_symbol_name(file_, locals[index]);
    if (!name || !write(index, *name))
      return std::nullopt;
  }
  return output_indexes_[index];
}

elf_link_hash_entry* input_symbols::entry_of(size_t index) const {
  return static_cast<elf_link_hash_entry*>(elf_link_entry_of(file_, index));
}

// For a global, the caller must know that entry_of is not null.
std::string_view input_symbols::name_of(size_t index) const {
  if (is_global(index))
    return entry_of(index)->name;
  return oxl_elf_sym_name(file_, elf_data(file_).symtab_hdr, locals[index], local_sections[index]);
}

std::optional<uint64_t> input_symbols::resolve_symbol(std::string_view name) {
  if (locals_by_name_.empty()) {
    for (size_t index = 0; index < locals.size(); ++index) {
      // Globals of a mixed table are left to the lookup in the link's hash table. If two locals
      // share a name, the one with the lower index is found.
      if (locals[index].binding() == STB_LOCAL)
        locals_by_name_.emplace(elf_link_symbol_name(file_, locals[index]).value_or(""), index);
    }
  }
  // A local symbol hides a global of the same name, even when its section has no place in the
  // output and the lookup fails for that.
  if (const auto local = locals_by_name_.find(name); local != locals_by_name_.end()) {
    const section_record* section = local_sections[local->second];
    if (!section || !section->output_section)
      return std::nullopt;
    return section->output_address() + locals[local->second].st_value;
  }
  const link_hash_entry* entry = info_.link_hash->lookup_followed(name);
  return entry && entry->is_defined() ? std::optional(entry->address()) : std::nullopt;
}

// A section's name stands for its start, and the name with ".end" after it for its end.
std::optional<uint64_t> input_symbols::resolve_section(std::string_view name) {
  const section_list& sections = info_.output_file->sections;
  // Exact names are tried in a pass of their own, so a section really called ".text.end" wins over
  // the end of ".text". Without one, a ".text" at 0x1000 of size 0x200 makes ".text.end" 0x1200.
  for (const section_record& section : sections) {
    if (section.name == name)
      return section.vma;
  }
  for (const section_record& section : sections) {
    if (name.starts_with(section.name) && name.substr(section.name.size()).starts_with(".end"))
      return section.vma + section.size;
  }
  return std::nullopt;
}

}  // namespace marlkit
