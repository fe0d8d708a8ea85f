/*
 * Decides which segments an output needs and which sections go into each, before segments have
 * file offsets. Allocated sections are put in address order and cut into loadable segments where
 * addresses, contents or protection call for it; other segments then refer to some of the same
 * sections. A map that the file already has is kept and only filtered. The program header table
 * lies in front of the sections, so its size can be asked for before there is a map: it is then
 * estimated from the sections, and the exact size replaces the estimate once the map is done.
 */
#include "objfile/elf/write/segment_map.h"

#include <algorithm>
#include <tuple>

#include "objfile/elf/file_record.h"
#include "objfile/elf/write/segment_layout.h"
#include "objfile/link/link_info.h"

namespace marlkit {
namespace {

// A power of two, so 4 bytes.
constexpr unsigned note_alignment_power = 2;

// A section that exists but is not loaded counts as absent, so it gets no segment of its own.
section_record* loaded_section(const object_file& file, std::string_view name) {
  section_record* section = oxl_get_section_by_name(file, name);
  return section && section->has(LOAD) ? section : nullptr;
}

bool is_loaded_note(const section_record& section) {
  return section.has(LOAD) && section.name.starts_with(".note");
}

// Word-aligned notes can share a segment, since a reader steps from one to the next by words.
bool next_note_may_join(const section_record& note) {
  return note.alignment_power == note_alignment_power && note.next && is_loaded_note(*note.next) &&
         note.next->alignment_power == note_alignment_power;
}

// Space that is only reserved goes behind what is loaded.
bool is_trailing(const section_record& section) {
  return !section.has(LOAD | THREAD_LOCAL);
}

// Thread-local space without contents, such as .tbss, ends where it starts, because it takes no
// addresses in a loadable segment.
uint64_t load_end(const section_record& section) {
  const bool takes_no_room = section.has(THREAD_LOCAL) && !section.has(LOAD);
  return section.lma + (takes_no_room ? 0 : section.size);
}

class segment_mapper {
 public:
  segment_mapper(object_file& file, link_info_record* link)
      : file_(file),
        output_(elf_data(file).output),
        map_(output_.segment_map),
        link_(link),
        page_size_(std::max<uint64_t>(elf_hooks(file).max_page_size, 1)) {}

  bool build() {
    // ELF wants PT_PHDR and PT_INTERP in front of the loadable segments, so they are added first.
    if (section_record* interpreter = loaded_section(file_, ".interp")) {
      map_.push_back({.p_type = PT_PHDR, .p_flags = PF_R | PF_X, .includes_phdrs = true});
      map_.push_back({.p_type = PT_INTERP, .sections = {interpreter}});
    }
    add_loadable_segments();
    if (section_record* dynamic = loaded_section(file_, ".dynamic"))
      map_.push_back({.p_type = PT_DYNAMIC, .sections = {dynamic}});
    add_note_segments();
    if (!add_tls_segment())
      return false;
    add_eh_frame_segment();
    if (output_.stack_flags != 0)
      map_.push_back({.p_type = PT_GNU_STACK, .p_flags = output_.stack_flags});
    // Has no sections or size yet: relro_segment fills it in from the link once the loadable
    // segments have addresses.
    if (link_ && link_->relro && has_relro_data())
      map_.push_back({.p_type = PT_GNU_RELRO, .p_flags = PF_R});
    return true;
  }

 private:
  void add_loadable_segments() {
    std::vector<section_record*> sections;
    for (section_record& section : file_.sections) {
      if (section.has(ALLOC))
        sections.push_back(&section);
    }
    elf_sort_sections(sections);

    section_record* previous = nullptr;
    // Whether the current segment has a section that is not read-only. starts_segment sees it
    // before the section in hand is counted.
    bool writable = false;
    for (section_record* section : sections) {
      if (!previous || starts_segment(*section, *previous, writable)) {
        const bool with_headers = !previous && has_room_for_headers(*section);
        map_.push_back(
            {.p_type = PT_LOAD, .includes_filehdr = with_headers, .includes_phdrs = with_headers});
        writable = false;
      }
      map_.back().sections.push_back(section);
      writable |= !section->has(READONLY);
      previous = section;
    }
  }

  // The last test turns down a first section so near the start of a page that the headers would
  // need another page below it. With pages of 0x1000 and a table of 0xe0 bytes, 0x400000 fails and
  // 0x400120 passes.
  bool has_room_for_headers(const section_record& first) const {
    const uint64_t size = output_.program_header_size ? *output_.program_header_size
                                                      : get_program_header_size(file_, link_);
    return file_.has(D_PAGED) && headers_fit_below(first, size, page_size_) &&
           first.lma % page_size_ >= size % page_size_;
  }

  bool starts_segment(section_record& section, section_record& previous, bool writable) const {
    const bool loads_elsewhere = previous.lma - previous.vma != section.lma - section.vma;
    // With pages of 0x1000 and a previous end of 0x1234 this is 0x3000: a section at 0x2800 stays,
    // one at 0x3000 starts a segment. The comparison with previous.lma rules out a sum that
    // wrapped at the top of the address space.
    const uint64_t page_after_next =
        ((load_end(previous) + page_size_ - 1) / page_size_ + 1) * page_size_;
    const bool skips_a_page = previous.lma < page_after_next && page_after_next <= section.lma;
    // In one segment, advance_to would have to fill the reserved space with bytes in the file.
    const bool follows_reserved_space = is_trailing(previous) && !is_trailing(section);
    // A writable section leaves a read-only segment only if it begins on another page. After an
    // end of 0x1234, one at 0x1240 stays and makes the whole segment writable; one at 0x2240
    // starts its own.
    const bool can_be_protected_apart =
        file_.has(D_PAGED) && !writable && !section.has(READONLY) &&
        (load_end(previous) - 1) / page_size_ != section.lma / page_size_;
    const bool starts =
        loads_elsewhere || skips_a_page || follows_reserved_space || can_be_protected_apart;
    // In a link with callbacks, the answer above is only a proposal.
    if (!link_ || !link_->callbacks)
      return starts;
    return link_->callbacks->override_segment_assignment(file_, section, previous, starts);
  }

  void add_note_segments() {
    const section_record* previous = nullptr;
    for (section_record& section : file_.sections) {
      // A note that a source also makes thread-local is found by both of its segments.
      if (!is_loaded_note(section))
        continue;
      // A note joins only without a gap beyond alignment: after one at 0x254 with 0x1e bytes, the
      // next has to be at 0x274.
      const bool joins =
          previous && next_note_may_join(*previous) &&
          section.vma == align_to_power(previous->vma + previous->size, note_alignment_power);
      if (!joins)
        map_.push_back({.p_type = PT_NOTE});
      map_.back().sections.push_back(&section);
      previous = &section;
    }
  }

  // The template of thread-local storage is one block, which a section without an address cannot
  // be part of.
  bool add_tls_segment() {
    // Fixed flags keep add_permissions from adding PF_W for writable thread-local sections.
    elf_segment_entry segment{.p_type = PT_TLS, .p_flags = PF_R};
    for (section_record& section : file_.sections) {
      if (!section.has_all(ALLOC | THREAD_LOCAL))
        continue;
      // Neighbours are judged by the file's section list, not by address.
      if (!segment.sections.empty() && segment.sections.back() != section.prev) {
        oxl_report("%B: thread-local sections `%A' and `%A' are not adjacent", file_,
                   *segment.sections.back(), section);
        return oxl_fail(library_error::bad_value);
      }
      segment.sections.push_back(&section);
    }
    if (!segment.sections.empty())
      map_.push_back(std::move(segment));
    return true;
  }

  void add_eh_frame_segment() {
    const section_record* table = output_.eh_frame_hdr_section;
    if (table && table->output_section && table->output_section->has(LOAD))
      map_.push_back({.p_type = PT_GNU_EH_FRAME, .sections = {table->output_section}});
  }

  // Makes the test of relro_segment early, with section addresses, so that no header is planned
  // for a range that lies elsewhere.
  bool has_relro_data() const {
    return std::ranges::any_of(map_, [&](const elf_segment_entry& segment) {
      if (segment.p_type != PT_LOAD)
        return false;
      const uint64_t start = segment.sections.front()->vma;
      const uint64_t end = segment.sections.back()->vma + segment.sections.back()->size;
      return link_->relro_start <= start && start < link_->relro_end && end >= link_->relro_end;
    });
  }

  object_file& file_;
  elf_output_state& output_;
  std::vector<elf_segment_entry>& map_;
  link_info_record* link_;
  uint64_t page_size_;
};

}  // namespace

void elf_sort_sections(std::span<section_record*> sections) {
  // At equal addresses an empty section goes before a filled one; behind it, advance_to would
  // report an overlap. Sections without LOAD count as size 0, which puts .tbss in front of the
  // data that shares its address.
  std::ranges::stable_sort(sections, {}, [](const section_record* section) {
    return std::tuple(section->lma, section->vma, is_trailing(*section),
                      section->has(LOAD) ? section->size : 0);
  });
}

bool _oxl_elf_map_sections_to_segments(object_file& file, link_info_record* link) {
  elf_output_state& output = elf_data(file).output;
  const bool is_supplied = !output.segment_map.empty();
  if (!is_supplied && !file.sections.empty() && !segment_mapper(file, link).build())
    return false;

  for (elf_segment_entry& segment : output.segment_map) {
    std::erase_if(segment.sections, [&](const section_record* section) {
      return section->has(EXCLUDE) || (segment.p_type == PT_LOAD && !section->has(ALLOC));
    });
  }
  // A supplied map keeps its empty loadable entries, which may be there just to hold the headers.
  if (!is_supplied) {
    std::erase_if(output.segment_map, [](const elf_segment_entry& segment) {
      return segment.p_type == PT_LOAD && segment.sections.empty();
    });
  }
  // Overwrites an earlier estimate, even one that _oxl_elf_sizeof_headers has already handed out.
  output.program_header_size = output.segment_map.size() * elf_class_ops::phdr_size;
  return true;
}

uint64_t get_program_header_size(object_file& file, const link_info_record* link) {
  const elf_output_state& output = elf_data(file).output;
  uint64_t count = 2;  // text and data
  if (loaded_section(file, ".interp"))
    count += 2;  // PT_INTERP and PT_PHDR
  if (oxl_get_section_by_name(file, ".dynamic"))
    ++count;
  if (link && link->relro)
    ++count;
  if (output.eh_frame_hdr_section)
    ++count;
  if (output.stack_flags != 0)
    ++count;
  // Counts the last note of each run that may join: three neighbouring 4-byte aligned notes add
  // one segment.
  count += std::ranges::count_if(file.sections, [](const section_record& section) {
    return is_loaded_note(section) && !next_note_may_join(section);
  });
  if (std::ranges::any_of(
          file.sections, [](const auto& section) { return section.has_all(ALLOC | THREAD_LOCAL); }))
    ++count;
  return count * elf_class_ops::phdr_size;
}

uint64_t _oxl_elf_sizeof_headers(object_file& file, const link_info_record& link) {
  // Relocatable output has no program headers.
  if (link.relocatable)
    return elf_class_ops::ehdr_size;
  elf_output_state& output = elf_data(file).output;
  // The first answer is kept, so that repeated calls agree while sections are still being placed.
  if (!output.program_header_size) {
    output.program_header_size = output.segment_map.empty()
                                     ? get_program_header_size(file, &link)
                                     : output.segment_map.size() * elf_class_ops::phdr_size;
  }
  return elf_class_ops::ehdr_size + *output.program_header_size;
}

}  // namespace marlkit
