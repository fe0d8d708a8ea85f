#include "assembler/debug/stab_sections.h"

#include <string>

#include "objfile/core/stab_entry.h"
#include "support/bytes.h"
#include "support/format.h"

namespace marlkit::qs {
namespace {

constexpr size_t description_offset = 6;
constexpr unsigned entry_alignment_power = 2;

constexpr std::string_view string_section_suffix = "str";

std::string string_section_name(std::string_view stab_section_name) {
  return concat({stab_section_name, string_section_suffix});
}

// Offset 0 is the empty string.
uint32_t get_stab_string_offset(section_table& sections, std::string_view text,
                                std::string_view stab_section_name) {
  saved_section restore(sections);
  section_record& strings = sections.subseg_new(string_section_name(stab_section_name));
  uint32_t& size = sections.info(strings).stab_string_size;
  if (size == 0) {
    sections.append_string("");
    size = 1;
    strings.flags = READONLY | DEBUGGING;
  }
  if (text.empty())
    return 0;
  uint32_t offset = size;
  sections.append_string(text);
  size += static_cast<uint32_t>(text.size()) + 1;
  return offset;
}

void obj_elf_init_stab_section(section_table& sections, section_record& section,
                               std::string_view source_name) {
  // .xstabs can name a pseudo-section, which is not ours to change.
  if (!section.is_pseudo()) {
    section.flags = READONLY | RELOC | DEBUGGING;
    section.alignment_power = entry_alignment_power;
  }
  uint8_t* header = sections.frag_more(stab_entry::size);
  sections.info(section).stab_header = header;
  sections.md_number_to_chars(header, get_stab_string_offset(sections, source_name, section.name),
                              sizeof(uint32_t));
}

}  // namespace

void begin_stab_entry(section_table& sections, std::string_view section_name,
                      const stab_fields& fields, const source_tracker& tracker) {
  section_record& section = sections.subseg_new(section_name);
  if (!sections.info(section).stab_header)
    obj_elf_init_stab_section(sections, section, tracker.file_name(tracker.current_file()));

  sections.append_number(get_stab_string_offset(sections, fields.text, section_name), 4);
  sections.append_number(static_cast<uint64_t>(fields.type), 1);
  sections.append_number(static_cast<uint64_t>(fields.other), 1);
  sections.append_number(static_cast<uint64_t>(fields.description), 2);
}

// Only the sections of the file with the usual names are completed; a pseudo-section named by
// .xstabs is not one of them.
void complete_stab_headers(const object_file& output, const section_table& sections) {
  for (const section_info& info : sections.infos()) {
    if (!info.stab_header || info.section->is_pseudo())
      continue;
    const section_record& section = *info.section;
    if (!section.name.starts_with(default_stab_section) ||
        section.name.ends_with(string_section_suffix))
      continue;
    const section_record* strings =
        oxl_get_section_by_name(output, string_section_name(section.name));
    store<uint16_t>(info.stab_header + description_offset, section.size / stab_entry::size - 1,
                    output.header_order());
    store<uint32_t>(info.stab_header + stab_entry::value_offset, strings ? strings->size : 0,
                    output.header_order());
  }
}

}  // namespace marlkit::qs
