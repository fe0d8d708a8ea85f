#include "objfile/elf/read/versions.h"

#include <algorithm>

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/read/strings.h"

namespace marlkit {
namespace {

// The indexes 0 and 1 stand for local and global symbols, and 2 for the first named version.
constexpr uint32_t lowest_default_version = 3;

// The contents of a version section: records that lead to each other by relative offsets.
class version_section {
 public:
  version_section(object_file& file, const elf_shdr_record& header)
      : file_(file), header_(header), order_(file.header_order()) {}

  bool load() {
    auto contents = oxl_read_block(file_, header_.sh_offset, header_.sh_size);
    if (!contents)
      return false;
    contents_ = std::move(*contents);
    unread_ = contents_.size();
    return true;
  }

  // Fails for a record outside the section. Offsets may also lead back to a record that was read,
  // so no more records are handed out than the section has bytes.
  template <typename Record>
  std::optional<Record> record_at(uint64_t offset, Record (*swap_in)(const uint8_t*, byte_order)) {
    if (unread_ == 0 || !range_within(offset, Record::stored_size, contents_.size()))
      return oxl_fail(library_error::bad_value, std::nullopt);
    --unread_;
    return swap_in(&contents_[offset], order_);
  }

  bool holds(uint64_t offset, uint32_t size) const {
    return range_within(offset, size, contents_.size());
  }

  std::optional<std::string_view> name_at(uint32_t offset) const {
    return oxl_elf_string_from_elf_section(file_, header_.sh_link, offset);
  }

 private:
  object_file& file_;
  const elf_shdr_record& header_;
  byte_order order_;
  byte_vector contents_;
  size_t unread_ = 0;
};

bool read_auxiliaries(version_section& section, uint64_t offset, elf_verneed_record& need) {
  for (uint32_t i = 0; i < need.vn_cnt; ++i) {
    auto entry = section.record_at(offset, _oxl_elf_swap_vernaux_in);
    const auto name = entry ? section.name_at(entry->vna_name) : std::nullopt;
    if (!name)
      return false;
    entry->name = *name;
    offset += entry->vna_next;
    need.auxiliaries.push_back(*entry);
  }
  return section.holds(offset, elf_vernaux_record::stored_size);
}

bool read_auxiliaries(version_section& section, uint64_t offset, elf_verdef_record& definition) {
  for (uint32_t i = 0; i < definition.vd_cnt; ++i) {
    auto entry = section.record_at(offset, _oxl_elf_swap_verdaux_in);
    const auto name = entry ? section.name_at(entry->vda_name) : std::nullopt;
    if (!name)
      return false;
    entry->name = *name;
    offset += entry->vda_next;
    definition.auxiliaries.push_back(*entry);
  }
  return section.holds(offset, elf_verdaux_record::stored_size);
}

std::optional<std::vector<elf_verneed_record>> read_needs(object_file& file) {
  const elf_shdr_record& header = elf_data(file).dynverref_hdr;
  version_section section(file, header);
  if (!section.load())
    return std::nullopt;
  std::vector<elf_verneed_record> needs;
  uint64_t offset = 0;
  for (uint32_t i = 0; i < header.sh_info; ++i) {
    auto need = section.record_at(offset, _oxl_elf_swap_verneed_in);
    const auto file_name = need ? section.name_at(need->vn_file) : std::nullopt;
    if (!file_name)
      return std::nullopt;
    need->file_name = *file_name;
    if (!read_auxiliaries(section, offset + need->vn_aux, *need))
      return std::nullopt;
    offset += need->vn_next;
    if (!section.holds(offset, elf_verneed_record::stored_size))
      return std::nullopt;
    need->owner = &file;
    needs.push_back(std::move(*need));
  }
  return needs;
}

// Each definition goes to the place that its index gives it; indexes left out stay empty.
std::optional<std::vector<elf_verdef_record>> read_definitions(object_file& file) {
  const elf_shdr_record& header = elf_data(file).dynverdef_hdr;
  version_section section(file, header);
  if (!section.load())
    return std::nullopt;
  std::vector<elf_verdef_record> definitions;
  uint64_t offset = 0;
  for (uint32_t i = 0; i < header.sh_info; ++i) {
    auto definition = section.record_at(offset, _oxl_elf_swap_verdef_in);
    if (!definition || !read_auxiliaries(section, offset + definition->vd_aux, *definition))
      return std::nullopt;
    offset += definition->vd_next;
    const size_t index = definition->vd_ndx & VERSYM_VERSION;
    if (index == 0 || !section.holds(offset, elf_verdef_record::stored_size))
      return std::nullopt;
    definition->owner = &file;
    if (!definition->auxiliaries.empty())
      definition->node_name = definition->auxiliaries.front().name;
    definitions.resize(std::max(definitions.size(), index));
    definitions[index - 1] = std::move(*definition);
  }
  return definitions;
}

uint32_t first_free_index(const elf_file_record& elf) {
  auto highest = static_cast<uint32_t>(elf.verdefs.size());
  for (const elf_verneed_record& need : elf.verrefs) {
    for (const elf_vernaux_record& entry : need.auxiliaries)
      highest = std::max<uint32_t>(highest, entry.vna_other);
  }
  return elf.dynverdef_section != 0 ? highest + 1 : std::max(highest + 1, lowest_default_version);
}

bool add_default_version(object_file& file) {
  elf_file_record& elf = elf_data(file);
  if (!elf.dt_name) {
    elf.verdefs.clear();
    return false;
  }
  const uint32_t index = first_free_index(elf);
  elf.verdefs.resize(index);
  elf.verdefs.back() = {.vd_version = EV_CURRENT,
                        .vd_ndx = static_cast<uint16_t>(index),
                        .vd_cnt = 1,
                        .owner = &file,
                        .node_name = elf.dt_name,
                        .auxiliaries = {{.name = *elf.dt_name}}};
  return true;
}

}  // namespace

bool _oxl_elf_slurp_version_tables(object_file& file, default_version imported) {
  elf_file_record& elf = elf_data(file);
  elf.verrefs.clear();
  elf.verdefs.clear();
  if (elf.dynverref_section != 0) {
    auto needs = read_needs(file);
    if (!needs)
      return false;
    elf.verrefs = std::move(*needs);
  }
  if (elf.dynverdef_section != 0) {
    auto definitions = read_definitions(file);
    if (!definitions)
      return false;
    elf.verdefs = std::move(*definitions);
  }
  return imported == default_version::none || add_default_version(file);
}

bool ensure_version_tables(object_file& file) {
  const elf_file_record& elf = elf_data(file);
  const bool has_unread_table = (elf.dynverdef_section != 0 && elf.verdefs.empty()) ||
                                (elf.dynverref_section != 0 && elf.verrefs.empty());
  return !has_unread_table || _oxl_elf_slurp_version_tables(file, default_version::none);
}

}  // namespace marlkit
