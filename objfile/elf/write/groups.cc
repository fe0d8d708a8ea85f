#include "objfile/elf/write/groups.h"

#include <algorithm>

#include "objfile/elf/field_cursor.h"
#include "objfile/elf/file_record.h"

namespace marlkit {
namespace {

// The signature symbol's index or, for a group without one, that of the group's section symbol.
uint32_t signature_index(const object_file& file, const section_record& group) {
  const symbol_record* signature = elf_data(group).group_signature();
  if (signature && signature->udata != 0)
    return signature->udata;
  const symbol_vector& section_symbols = elf_data(file).output.section_symbols;
  const bool has_symbol = std::cmp_less(group.index, section_symbols.size());
  return oxl_assert(has_symbol) ? section_symbols[group.index]->udata : 0;
}

}  // namespace

std::vector<section_record*> surviving_group_members(const object_file& file,
                                                     const section_record& group) {
  std::vector<section_record*> members;
  for (section_record* member : elf_data(group).group_members()) {
    section_record* own = member->owner == &file ? member : member->output_section;
    if (own && own->owner == &file && file.sections.contains(*own))
      members.push_back(own);
  }
  // Several members may have gone into one section.
  std::ranges::sort(members, {}, [](const section_record* member) {
    return std::pair(elf_data(*member).this_idx, member->id);
  });
  members.erase(std::unique(members.begin(), members.end()), members.end());
  return members;
}

void oxl_elf_set_group_contents(object_file& file, section_record& section) {
  if (!section.has(GROUP) || section.has(SECTION_LINKER_CREATED))
    return;
  elf_shdr_record& header = *elf_data(section).this_hdr;
  if (header.sh_info == 0)
    header.sh_info = signature_index(file, section);

  const std::vector<section_record*> members = surviving_group_members(file, section);
  section.size = (members.size() + 1) * group_entry_size;
  header.sh_size = section.size;
  header.contents = file.arena.make_array<uint8_t>(header.sh_size);
  field_writer words(header.contents.data(), file.header_order());
  words.u32(section.has(LINK_ONCE) ? GRP_COMDAT : 0);
  for (const section_record* member : members)
    words.u32(elf_data(*member).this_idx);
}

}  // namespace marlkit
