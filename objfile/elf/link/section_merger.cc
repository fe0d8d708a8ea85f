#include "objfile/elf/link/section_merger.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <map>

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/link/entity_pool.h"
#include "objfile/elf/link/section_edit.h"

namespace marlkit {
namespace {

// What the sections of one group have in common.
struct merge_key {
  bool strings = false;
  size_t entity_size = 0;
  unsigned alignment_power = 0;
  const section_record* output_section = nullptr;

  uint64_t alignment() const { return uint64_t{1} << alignment_power; }
  auto operator<=>(const merge_key&) const = default;
};

bool is_zero(std::string_view bytes) {
  return bytes.find_first_not_of('\0') == std::string_view::npos;
}

class merged_section final : public section_edit {
 public:
  merged_section(merge_group& group, section_record& input, byte_vector contents)
      : section(input), group_(group), contents_(std::move(contents)) {}

  void record_constants(size_t member);
  void record_strings(size_t member);

  std::optional<section_place> map_offset(uint64_t offset) const override;
  bool write(byte_vector& contents) override;

  section_record& section;
  std::vector<const merge_entity*> kept;

 private:
  struct piece {
    uint64_t offset = 0;
    const merge_entity* entity = nullptr;
  };

  std::string_view bytes_at(uint64_t offset, size_t count) const {
    return as_text(contents_).substr(offset, count);
  }
  std::string_view string_at(uint64_t offset) const;

  merge_group& group_;
  byte_vector contents_;
  std::vector<piece> pieces_;  // in offset order; the gaps between them are zero padding
};

}  // namespace

class merge_group {
 public:
  explicit merge_group(const merge_key& shared) : key(shared) {}

  bool add(section_record& section);
  void merge();

  section_place place_of(const merge_entity& entity, uint64_t offset_inside) const {
    const entity_place place = entity_pool::place_of(entity);
    return {&members_[place.owner].section, place.offset + offset_inside};
  }

  // Zero padding is not kept; any terminator serves for a pointer into it.
  section_place place_of_padding(uint64_t offset_inside) const {
    const merge_entity& string = empty_string_ ? *empty_string_ : *first_kept_;
    return place_of(string, string.bytes.size() - key.entity_size + offset_inside);
  }

  const merge_key key;
  entity_pool pool;

 private:
  void place_entities();

  std::deque<merged_section> members_;
  const merge_entity* empty_string_ = nullptr;
  const merge_entity* first_kept_ = nullptr;
};

bool merge_group::add(section_record& section) {
  std::optional<byte_vector> contents = oxl_malloc_and_get_section(*section.owner, section);
  if (!contents)
    return false;
  if (key.strings)  // supplies the terminator that a last string may lack
    contents->resize(contents->size() + key.entity_size);

  section.rawsize = section.size;
  section.info_kind = section_info_kind::merged;
  elf_data(section).link.sec_info = &members_.emplace_back(*this, section, std::move(*contents));
  return true;
}

void merge_group::merge() {
  for (size_t member = 0; member < members_.size(); ++member) {
    if (key.strings)
      members_[member].record_strings(member);
    else
      members_[member].record_constants(member);
  }
  if (key.strings) {
    pool.share_tails(key.entity_size);
    empty_string_ = pool.find(std::string(key.entity_size, '\0'));
  }
  place_entities();

  for (merged_section& member : members_) {
    if (member.kept.empty())
      member.section.flags |= EXCLUDE | KEEP;
  }
}

void merge_group::place_entities() {
  uint64_t size = 0;
  for (merge_entity& entity : pool.entities()) {
    merged_section& owner = members_[entity.owner];
    if (!entity.host) {
      entity.offset = owner.kept.empty() ? 0 : align_up(size, entity.alignment);
      size = entity.offset + entity.bytes.size();
      owner.kept.push_back(&entity);
      if (!first_kept_)
        first_kept_ = &entity;
    }
    owner.section.size = size;
  }
  if (key.strings)
    members_[pool.entities().back().owner].section.size = align_up(size, key.alignment());
}

namespace {

void merged_section::record_constants(size_t member) {
  const size_t size = group_.key.entity_size;
  for (uint64_t offset = 0; offset < section.rawsize; offset += size)
    pieces_.push_back({offset, &group_.pool.add(bytes_at(offset, size), 1, member)});
}

std::string_view merged_section::string_at(uint64_t offset) const {
  const size_t character_size = group_.key.entity_size;
  uint64_t end = character_size == 1 ? as_text(contents_).find('\0', offset) : offset;
  while (!is_zero(bytes_at(end, character_size)))
    end += character_size;
  return bytes_at(offset, end + character_size - offset);
}

// A string keeps the alignment that its offset gave it, up to that of the section.
void merged_section::record_strings(size_t member) {
  const size_t character_size = group_.key.entity_size;
  const uint64_t alignment = group_.key.alignment();
  bool has_aligned_padding = false;

  for (uint64_t offset = 0; offset < section.rawsize;) {
    const std::string_view string = string_at(offset);
    const uint64_t own_alignment = uint64_t{1} << std::countr_zero(offset | alignment);
    pieces_.push_back({offset, &group_.pool.add(string, own_alignment, member)});
    offset += string.size();

    // An aligned zero after a terminator may be meant as an empty string.
    for (; offset < section.rawsize && is_zero(bytes_at(offset, character_size));
         offset += character_size) {
      if (!has_aligned_padding && offset % alignment == 0) {
        group_.pool.add(bytes_at(offset, character_size), alignment, member);
        has_aligned_padding = true;
      }
    }
  }
}

std::optional<section_place> merged_section::map_offset(uint64_t offset) const {
  if (offset >= section.rawsize) {
    if (offset > section.rawsize) {
      oxl_report("%s: access beyond end of merged section (%ld)", section.owner->file_name,
                 static_cast<int64_t>(offset));
    }
    return section_place{&section, kept.empty() ? 0 : section.size};
  }

  const piece& holder = *std::prev(std::ranges::upper_bound(pieces_, offset, {}, &piece::offset));
  const uint64_t inside = offset - holder.offset;
  if (inside < holder.entity->bytes.size())
    return group_.place_of(*holder.entity, inside);
  return group_.place_of_padding(offset % group_.key.entity_size);
}

bool merged_section::write(byte_vector& contents) {
  if (kept.empty())
    return true;
  contents.assign(section.size, 0);
  for (const merge_entity* entity : kept)
    std::ranges::copy(entity->bytes, contents.data() + entity->offset);
  return write_at_output_offset(section, contents);
}

// Packed entities must all stay aligned, unless they are strings, which are padded as needed.
bool entity_size_suits_alignment(const merge_key& key) {
  if (key.entity_size < key.alignment())
    return key.strings && std::has_single_bit(key.entity_size);
  return key.entity_size % key.alignment() == 0;
}

bool can_merge(const section_record& section, const merge_key& key) {
  return (section.flags & (MERGE | CONTENTS | EXCLUDE | RELOC)) == (MERGE | CONTENTS) &&
         section.output_section != &absolute_section() && section.size != 0 &&
         key.entity_size != 0 && section.size % key.entity_size == 0 &&
         entity_size_suits_alignment(key);
}

}  // namespace

section_merger::section_merger() = default;
section_merger::~section_merger() = default;

bool section_merger::merge_sections(const link_info_record& info) {
  std::map<merge_key, merge_group*> group_of_key;
  for (object_file* file : info.input_files) {
    for (section_record& section : file->sections) {
      // Most sections are not mergeable, and then the rest of their records is not read.
      if (!section.has(MERGE))
        continue;
      const merge_key key{.strings = (section.flags & STRINGS) != 0,
                          .entity_size = section.entsize,
                          .alignment_power = section.alignment_power,
                          .output_section = section.output_section};
      if (!can_merge(section, key))
        continue;

      merge_group*& group = group_of_key[key];
      if (!group)
        group = groups_.emplace_back(std::make_unique<merge_group>(key)).get();
      if (!group->add(section))
        return false;
    }
  }
  for (const auto& group : groups_)
    group->merge();
  return true;
}

void section_merger::move_global_symbols(link_hash_table& table) const {
  if (groups_.empty())
    return;
  table.for_each_entry([](link_hash_entry& listed) {
    link_hash_entry& entry = listed.past_warning();
    if (!entry.is_defined())
      return;
    const section_place place = _oxl_merged_section_offset(*entry.def_section, entry.def_value);
    entry.def_section = place.section;
    entry.def_value = place.offset;
  });
}

}  // namespace marlkit
