#include "objfile/elf/read/group_table.h"

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/read/strings.h"
#include "support/byte_reader.h"

namespace marlkit {

bool is_valid_group_header(const elf_shdr_record& header) {
  return header.sh_type == SHT_GROUP && header.sh_entsize == group_entry_size &&
         header.sh_size >= 2 * group_entry_size && header.sh_size % group_entry_size == 0;
}

bool elf_group_table::load() {
  if (std::exchange(loaded_, true))
    return true;
  const elf_file_record& elf = elf_data(file_);
  group_by_index_.resize(elf.section_count());
  for (uint32_t index = 0; index < elf.section_count(); ++index) {
    if (is_valid_group_header(*elf.section_headers[index]) && !load_group(index))
      return false;
  }
  return true;
}

bool elf_group_table::load_group(uint32_t header_index) {
  const elf_file_record& elf = elf_data(file_);
  const elf_shdr_record& header = *elf.section_headers[header_index];
  // Groups do not share bytes, so together they fit in the file.
  bytes_loaded_ += header.sh_size;
  if (!oxl_file_holds(file_, 0, bytes_loaded_)) {
    oxl_report("%B: Corrupt size field in group section header: 0x%lx", file_, header.sh_size);
    return oxl_fail(library_error::bad_value);
  }
  const auto contents = oxl_read_block(file_, header.sh_offset, header.sh_size);
  if (!contents)
    return false;

  byte_reader in(*contents, file_.header_order());
  group loaded{.header_index = header_index, .flag_word = in.u32()};
  while (!in.at_end()) {
    uint32_t index = in.u32();
    if (index >= elf.section_count()) {
      oxl_report("%B: invalid SHT_GROUP entry", file_);
      index = SHN_UNDEF;
    }
    loaded.listed_indexes.push_back(index);
    if (!group_by_index_[index])
      group_by_index_[index] = groups_.size();
  }
  groups_.push_back(std::move(loaded));
  return true;
}

elf_group_table::group* elf_group_table::group_listing(uint32_t index) {
  return group_by_index_[index] ? &groups_[*group_by_index_[index]] : nullptr;
}

bool elf_group_table::attach_members() {
  bool all_valid = true;
  for (group& listed : groups_) {
    if (section_record* section = oxl_section_from_elf_index(file_, listed.header_index))
      all_valid &= attach(listed, *section);
  }
  return all_valid;
}

bool elf_group_table::attach(group& listed, section_record& group_section) {
  if (listed.flag_word & GRP_COMDAT)
    group_section.flags |= LINK_ONCE | LINK_ONCE_DISCARD;
  elf_data(group_section).group_data(file_.section_arena()).members = std::move(listed.members);

  bool all_valid = true;
  for (const uint32_t index : listed.listed_indexes) {
    const elf_shdr_record& member = *elf_data(file_).section_headers[index];
    if (member.section) {
      elf_data(*member.section).group_data(file_.section_arena()).section = &group_section;
    } else if (member.holds_relocations()) {
      // Relocation sections are not sections to the library, so a copy does not list them.
      group_section.size -= group_entry_size;
    } else {
      oxl_report("%B: unknown [%d] section `%s' in group [%s]", file_, member.sh_type,
                 elf_section_name(file_, member).value_or("(null)"), group_section.name);
      all_valid = false;
    }
  }
  return all_valid;
}

}  // namespace marlkit
