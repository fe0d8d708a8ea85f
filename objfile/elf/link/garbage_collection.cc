#include "objfile/elf/link/garbage_collection.h"

#include <set>
#include <unordered_map>

#include "objfile/core/error.h"
#include "objfile/elf/file_record.h"
#include "objfile/elf/link/elf_link_hash_table.h"
#include "objfile/elf/link/input_data.h"
#include "objfile/elf/link/reloc_cookie.h"
#include "objfile/elf/link/virtual_tables.h"

namespace marlkit {
namespace {

// The name of the sections that a "__start_NAME" or "__stop_NAME" symbol bounds; else empty.
std::string_view bounded_section_name(std::string_view symbol) {
  for (const std::string_view prefix : {"__start_", "__stop_"}) {
    if (symbol.starts_with(prefix))
      return symbol.substr(prefix.size());
  }
  return {};
}

// Sets `gc_mark` on all that can be reached from the roots. Call frames are followed function by
// function: an FDE keeps what it refers to only when its function is kept.
class section_marker {
 public:
  section_marker(link_info_record& info, eh_frame_editor& editor) : info_(info), editor_(editor) {}

  void read_call_frames(object_file& file);
  bool mark_from_roots();

 private:
  struct call_frames {
    const section_record* section;
    reloc_cookie cookie;
  };

  void mark(section_record* section);
  bool scan_all(uint32_t file_id);
  bool scan(section_record& section);
  void follow(const reloc_cookie& cookie, const elf_rela_record& reloc);
  void follow_entry(const reloc_cookie& cookie, const eh_frame_entry& entry);
  void follow_fdes(const reloc_cookie& cookie, const section_record& code);
  void keep_sections_named(std::string_view name);

  link_info_record& info_;
  eh_frame_editor& editor_;
  // By the id of the file: few files can be open at once, so each is worked off as a whole.
  std::vector<std::vector<section_record*>> unscanned_;
  std::set<uint32_t> files_with_work_;  // the ids whose lists above are not empty
  std::unordered_map<const object_file*, call_frames> call_frames_;
  std::unordered_multimap<const section_record*, const eh_frame_entry*> fdes_;
  // Made on first use. A name leaves it when its sections have been kept.
  std::optional<std::unordered_multimap<std::string_view, section_record*>> by_name_;
};

void section_marker::read_call_frames(object_file& file) {
  section_record* section = oxl_get_section_by_name(file, ".eh_frame");
  auto cookie = section ? reloc_cookie::for_section(info_, *section) : std::nullopt;
  const eh_frame_section* frames = cookie ? editor_.parse(info_, *section, *cookie) : nullptr;
  if (!frames)
    return;
  for (const eh_frame_entry& entry : frames->entries) {
    if (entry.code)
      fdes_.emplace(entry.code, &entry);
  }
  call_frames_.emplace(&file, call_frames{section, std::move(*cookie)});
}

bool section_marker::mark_from_roots() {
  for (object_file* file : info_.input_files) {
    for (section_record& section : file->sections) {
      if (has_elf_data(section) && (section.flags & (KEEP | EXCLUDE)) == KEEP)
        mark(&section);
    }
  }
  // Files of lower ids that are given work meanwhile wait for the next round.
  while (!files_with_work_.empty()) {
    for (auto id = files_with_work_.begin(); id != files_with_work_.end();
         id = files_with_work_.erase(id)) {
      if (!scan_all(*id))
        return false;
    }
  }
  return true;
}

// Scans the file's waiting sections until none is left. The list grows meanwhile, and the lists
// of other files may move.
bool section_marker::scan_all(uint32_t file_id) {
  while (!unscanned_[file_id].empty()) {
    std::vector<section_record*>& waiting = unscanned_[file_id];
    section_record& section = *waiting.back();
    waiting.pop_back();
    if (!scan(section))
      return false;
  }
  return true;
}

void section_marker::mark(section_record* section) {
  if (!section || section->gc_mark)
    return;
  section->gc_mark = true;
  if (!has_elf_data(*section))
    return;
  const uint32_t id = section->owner->id;
  if (id >= unscanned_.size())
    unscanned_.resize(id + 1);
  if (unscanned_[id].empty())
    files_with_work_.insert(id);
  unscanned_[id].push_back(section);
}

bool section_marker::scan(section_record& section) {
  mark(elf_data(section).sec_group());
  for (section_record* member : elf_data(section).group_members())
    mark(member);

  const auto frames = call_frames_.find(section.owner);
  if (frames != call_frames_.end()) {
    if (frames->second.section == &section)
      return true;
    follow_fdes(frames->second.cookie, section);
  }

  if (!section.has(RELOC) || section.reloc_count == 0)
    return true;
  const std::optional<reloc_cookie> cookie = reloc_cookie::for_section(info_, section);
  if (!cookie)
    return false;
  for (const elf_rela_record& reloc : cookie->relocs())
    follow(*cookie, reloc);
  return true;
}

void section_marker::follow(const reloc_cookie& cookie, const elf_rela_record& reloc) {
  if (section_record* section = cookie.section_of(reloc)) {
    mark(section);
    return;
  }
  const link_hash_entry* entry = cookie.target_of(reloc).entry;
  if (entry && entry->is_undefined())
    keep_sections_named(bounded_section_name(entry->name));
}

void section_marker::follow_entry(const reloc_cookie& cookie, const eh_frame_entry& entry) {
  for (const elf_rela_record& reloc : cookie.relocs().subspan(entry.first_reloc)) {
    if (reloc.r_offset >= entry.offset + entry.size)
      break;
    follow(cookie, reloc);
  }
}

void section_marker::follow_fdes(const reloc_cookie& cookie, const section_record& code) {
  for (auto [found, end] = fdes_.equal_range(&code); found != end; ++found) {
    const eh_frame_entry& fde = *found->second;
    follow_entry(cookie, fde);
    if (!std::exchange(fde.cie->gc_marked, true))
      follow_entry(cookie, *fde.cie->entry);
  }
}

void section_marker::keep_sections_named(std::string_view name) {
  if (name.empty())
    return;
  if (!by_name_) {
    by_name_.emplace();
    for (object_file* file : info_.input_files) {
      for (section_record& section : file->sections)
        by_name_->emplace(section.name, &section);
    }
  }
  for (auto [found, end] = by_name_->equal_range(name); found != end; ++found) {
    section_record& section = *found->second;
    section.flags |= KEEP;
    if (!section.has(EXCLUDE))
      mark(&section);
  }
  by_name_->erase(name);
}

void _oxl_elf_gc_keep(const link_info_record& info) {
  for (const std::string& name : info.gc_symbol_list) {
    link_hash_entry* listed = info.link_hash->lookup(name);
    const link_hash_entry* entry = listed ? &listed->followed() : nullptr;
    if (entry && entry->is_defined() && entry->def_section != &absolute_section())
      entry->def_section->flags |= KEEP;
  }
}

bool is_never_garbage(const section_record& section) {
  return (section.flags & (DEBUGGING | SECTION_LINKER_CREATED)) ||
         !(section.flags & (ALLOC | LOAD | RELOC)) ||
         elf_data(section).this_hdr->sh_type == SHT_NOTE;
}

// A marked section is not looked at again: its ELF record lies elsewhere.
void sweep(object_file& file, const link_info_record& info) {
  for (section_record& section : file.sections) {
    if (section.has(GROUP)) {
      const std::span<section_record* const> members = elf_data(section).group_members();
      section.gc_mark = !members.empty() && members.front()->gc_mark;
    } else if (!section.gc_mark && is_never_garbage(section)) {
      section.gc_mark = true;
    }

    if (section.gc_mark || section.has(EXCLUDE))
      continue;
    section.flags |= EXCLUDE;
    if (info.print_gc_sections && section.size != 0)
      oxl_report("Removing unused section '%s' in file '%B'", section.name, file);
  }
}

void hide_swept_symbols(link_hash_table& table) {
  table.for_each_entry([](link_hash_entry& listed) {
    elf_link_hash_entry& entry = as_elf_entry(listed.past_warning());
    if (entry.is_defined() && !entry.def_section->gc_mark)
      entry.forced_local = true;
  });
}

}  // namespace

bool oxl_elf_gc_sections(object_file& output, link_info_record& info) {
  elf_link_hash_table* table = elf_hash_table(info);
  if (!table || (output.is_elf() && !elf_hooks(output).can_gc_sections)) {
    oxl_report("Warning: gc-sections option ignored");
    return true;
  }
  _oxl_elf_gc_keep(info);
  if (!elf_gc_prune_virtual_tables(*table))
    return false;

  section_marker marker(info, table->eh_frame_info);
  for (object_file* file : info.input_files) {
    if (has_elf_data(*file))
      marker.read_call_frames(*file);
  }
  if (!marker.mark_from_roots())
    return false;

  for (object_file* file : info.input_files) {
    if (has_elf_data(*file)) {
      sweep(*file, info);
      // The final link reads them again file by file; holding every file's until then would
      // only add to its peak.
      elf_data(*file).link.local_symbols.reset();
    }
  }
  hide_swept_symbols(*table);
  return true;
}

}  // namespace marlkit
