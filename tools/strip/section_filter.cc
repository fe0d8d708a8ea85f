#include "tools/strip/section_filter.h"

#include <algorithm>

#include "objfile/elf/file_record.h"

namespace marlkit::strip {

symbol_record* group_signature(const section_record& group, symbol_span symbols) {
  if (!has_elf_data(group))
    return nullptr;
  const elf_shdr_record& header = *elf_data(group).this_hdr;
  const elf_file_record& elf = elf_data(*group.owner);
  if (header.sh_link >= elf.section_count() ||
      elf.section_headers[header.sh_link]->sh_type != SHT_SYMTAB)
    return nullptr;
  // The symbols as read lack the null symbol.
  const uint32_t index = header.sh_info;
  return index >= 1 && index <= symbols.size() ? symbols[index - 1] : nullptr;
}

section_filter::section_filter(const copy_settings& settings, const object_file& input,
                               symbol_span symbols)
    : settings_(settings), stripped_(input.sections.size()) {
  for (const section_record& section : input.sections)
    stripped_[section.index] =
        is_deselected(section) || (section.has(DEBUGGING) && strips_debugging());
  for (const section_record& section : input.sections) {
    if (section.has(GROUP) && strips_group(section, symbols))
      stripped_[section.index] = true;
  }
}

bool section_filter::is_deselected(const section_record& section) const {
  if (!settings_.sections_removed && !settings_.sections_copied)
    return false;
  const section_option_entry* entry = settings_.change_sections.find(section.name);
  return (entry && entry->remove) || (settings_.sections_copied && !(entry && entry->copy));
}

bool section_filter::strips_debugging() const {
  const strip_level level = settings_.strip_symbols;
  return level == strip_level::debug || level == strip_level::unneeded ||
         level == strip_level::all || settings_.discard_locals == locals_level::all ||
         settings_.convert_debugging;
}

bool section_filter::strips_group(const section_record& group, symbol_span symbols) const {
  const bool is_emptied = has_elf_data(group) &&
                          std::ranges::all_of(elf_data(group).group_members(), [&](auto* member) {
                            return is_strip_section(*member);
                          });
  if (is_emptied || settings_.strip_symbols == strip_level::non_debug)
    return true;
  const symbol_record* signature = group_signature(group, symbols);
  const std::string_view name = signature ? signature->name : group.name;
  if (settings_.strip_symbols == strip_level::all &&
      !settings_.is_specified_symbol(name, settings_.keep_specific_htab))
    return true;
  return settings_.is_specified_symbol(name, settings_.strip_specific_htab);
}

}  // namespace marlkit::strip
